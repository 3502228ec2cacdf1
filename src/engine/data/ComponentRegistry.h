#pragma once
// Registered component types: name, factory, execution order, base type, field schema and the
// operations that timed calls may name. Registration is explicit (RegisterXxxComponents).
//
//   registry.Register<PreloaderStarter>("PreloaderStarter")
//       .Field("nextSceneName", &PreloaderStarter::nextSceneName)
//       .Field("loadTime", &PreloaderStarter::loadTime, 0.f, 3600.f)
//       .Method("NewScene", &PreloaderStarter::NewScene);
// An operation may also take one plain argument (bool, int, float or text); scene data binds it
// with a constant: .Method("AddCoins", &GameManager::AddCoins) for void AddCoins(int).
#include "engine/data/FieldCodec.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::optional<double> min, max;
    std::function<void(Component&, const nlohmann::json&, LoadContext&, const std::string&)> read;
    std::function<void(const Component&, Component&, const CloneContext&)> copy;
};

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
    std::function<std::unique_ptr<Component>()> factory;
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, std::function<void(Component&)>> methods;
    std::unordered_map<std::string, ArgMethod> argMethods;

    // Own fields and those of registered bases.
    const FieldInfo* FindField(const std::string& fieldName) const;
    const std::function<void(Component&)>* FindMethod(const std::string& methodName) const;
    const ArgMethod* FindArgMethod(const std::string& methodName) const;
    bool IsA(const TypeInfo* other) const;
    std::unique_ptr<Component> Create() const;
};

class ComponentRegistry;

template <typename T>
struct TypeBuilder {
    TypeInfo* info;
    ComponentRegistry* registry;

    template <typename M, typename C>
    TypeBuilder& Field(const std::string& name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<M>::NAME;
        f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
            FieldCodec<M>::Read(static_cast<C&>(dynamic_cast<T&>(c)).*member, j, ctx, p);
        };
        f.copy = [member](const Component& s, Component& d, const CloneContext& clone) {
            FieldCodec<M>::Copy(static_cast<const C&>(dynamic_cast<const T&>(s)).*member,
                                static_cast<C&>(dynamic_cast<T&>(d)).*member, clone);
        };
        info->fields.push_back(std::move(f));
        return *this;
    }

    // A numeric field with an allowed range (both ends included).
    template <typename M, typename C>
    TypeBuilder& Field(const std::string& name, M C::*member, double min, double max) {
        Field(name, member);
        FieldInfo& f = info->fields.back();
        f.min = min;
        f.max = max;
        auto inner = f.read;
        f.read = [inner, min, max, name](Component& c, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
            if (j.is_number() && (j.get<double>() < min || j.get<double>() > max))
                ctx.Fail(p, fmt::format("value {} is outside [{}, {}]", j.dump(), min, max));
            inner(c, j, ctx, p);
        };
        return *this;
    }

    template <typename C>
    TypeBuilder& Method(const std::string& name, void (C::*method)()) {
        info->methods[name] = [method](Component& c) { (dynamic_cast<C&>(c).*method)(); };
        return *this;
    }

    template <typename C, typename A>
    TypeBuilder& Method(const std::string& name, void (C::*method)(A)) {
        constexpr size_t index = CallArgumentIndex<A>();
        info->argMethods[name] = {index, [method](Component& c, const CallArgument& arg) {
                                      (dynamic_cast<C&>(c).*method)(std::get<index>(arg));
                                  }};
        return *this;
    }

    TypeBuilder& Order(int order) {
        info->executionOrder = order;
        return *this;
    }

    template <typename B>
    TypeBuilder& Base();
};

class ComponentRegistry {
public:
    static ComponentRegistry& Get();

    template <typename T>
    TypeBuilder<T> Register(const std::string& name) {
        TypeInfo& info = Slot(name, typeid(T));
        if constexpr (!std::is_abstract_v<T>) {
            info.factory = [] {
                auto c = std::make_unique<T>();
                c->callbackMask = CallbackMaskOf<T>();
                return std::unique_ptr<Component>(std::move(c));
            };
        }
        info.callbackMask = CallbackMaskOf<T>();
        return TypeBuilder<T>{&info, this};
    }

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }

private:
    TypeInfo& Slot(const std::string& name, std::type_index type);
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

template <typename T>
template <typename B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    info->base = registry->Find(typeid(B));
    if (info->base && info->executionOrder == 0) info->executionOrder = info->base->executionOrder;
    return *this;
}

}  // namespace engine
