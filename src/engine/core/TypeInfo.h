#pragma once
// What the core knows of a registered component type: its name and base, its execution order,
// which per-frame calls it overrides, how to make one, how to copy its fields into an
// instantiated copy, and the operations that timed calls may name. How the fields read from a
// file is the data layer's (engine/data/ComponentRegistry.h), which registers the types.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Object;
class Component;

// Maps originals to their copies while a tree is instantiated.
struct CloneContext {
    std::unordered_map<const Object*, Object*> remap;
    Object* Map(const Object* o) const {
        auto it = remap.find(o);
        return it == remap.end() ? const_cast<Object*>(o) : it->second;
    }
};

// Copies one field of a component into the same field of its copy.
using FieldCopy = std::function<void(const Component&, Component&, const CloneContext&)>;

// A constant argument of an operation bound in data.
using CallArgument = std::variant<bool, int, float, std::string>;

// An operation of one plain argument: the argument's kind (a CallArgument index) and the call.
struct ArgMethod {
    size_t argIndex = 0;
    std::function<void(Component&, const CallArgument&)> call;
};

template <typename A>
constexpr size_t CallArgumentIndex() {
    using D = std::decay_t<A>;
    static_assert(std::is_same_v<D, bool> || std::is_same_v<D, int> || std::is_same_v<D, float> ||
                      std::is_same_v<D, std::string>,
                  "operations take a bool, int, float or text argument");
    if constexpr (std::is_same_v<D, bool>) return 0;
    else if constexpr (std::is_same_v<D, int>) return 1;
    else if constexpr (std::is_same_v<D, float>) return 2;
    else return 3;
}

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    int executionOrder = 0;
    uint32_t callbackMask = 0;
    std::function<std::unique_ptr<Component>()> factory;  // empty for abstract types
    std::vector<FieldCopy> fieldCopies;                    // own fields, in declaration order
    std::unordered_map<std::string, std::function<void(Component&)>> methods;
    std::unordered_map<std::string, ArgMethod> argMethods;  // operations of one plain argument

    // Own operations and those of registered bases.
    const std::function<void(Component&)>* FindMethod(const std::string& methodName) const;
    const ArgMethod* FindArgMethod(const std::string& methodName) const;
    bool IsA(const TypeInfo* other) const;
    // A new component of this type with its per-frame calls known, or nullptr if abstract.
    std::unique_ptr<Component> Create() const;
    // Copies every field (own and of registered bases) of `src` into `dst`.
    void CopyFields(const Component& src, Component& dst, const CloneContext& clone) const;
};

// The registered types by name and by C++ type. One per process: types are part of the program,
// not of an engine.
class TypeRegistry {
public:
    static TypeRegistry& Get();

    // The entry of `name`, made on first use; registering again starts its fields and operations
    // afresh (each test registers what it needs).
    TypeInfo& Slot(const std::string& name, std::type_index type);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    // Every registered type, by name.
    std::vector<const TypeInfo*> All() const;

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

}  // namespace engine
