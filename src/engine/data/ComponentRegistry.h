#pragma once
// Registering component types: name, factory, execution order, base type, the operations that
// timed calls may name (kept by the core's TypeRegistry) and how each field reads from a file (kept
// here). Registration is explicit (RegisterXxxComponents).
//
//   registry.Register<PreloaderStarter>("PreloaderStarter")
//       .Field("nextSceneName", &PreloaderStarter::nextSceneName)
//       .Field("loadTime", &PreloaderStarter::loadTime, 0.f, 3600.f)
//       .Method("NewScene", &PreloaderStarter::NewScene);
// An operation may also take one plain argument (bool, int, float or text); scene data binds it
// with a constant: .Method("AddCoins", &GameManager::AddCoins) for void AddCoins(int).
#include "engine/core/TypeInfo.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/PersistentCall.h"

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

// How a field of a registered type reads from a scene or template file.
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::optional<double> min, max;
    std::function<void(Component&, const nlohmann::json&, LoadContext&, const std::string&)> read;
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
        info->fieldCopies.push_back([member](const Component& s, Component& d, const CloneContext& clone) {
            FieldCodec<M>::Copy(static_cast<const C&>(dynamic_cast<const T&>(s)).*member,
                                static_cast<C&>(dynamic_cast<T&>(d)).*member, clone);
        });
        Fields().push_back(std::move(f));
        return *this;
    }

    // A numeric field with an allowed range (both ends included).
    template <typename M, typename C>
    TypeBuilder& Field(const std::string& name, M C::*member, double min, double max) {
        Field(name, member);
        FieldInfo& f = Fields().back();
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

    // A notification that scene data may bind operations to, named like a field:
    //   .Notification("OnGameWin", &GameWinController::OnGameWin)
    // reads {"OnGameWin": [{"target": ..., "call": ...}]} in a file (calls as a button's onClick).
    template <typename C>
    TypeBuilder& Notification(const std::string& name, engine::Notification<> C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.typeName = "notification";
        f.read = [member, name](Component& c, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
            // Read in place: the calls' targets resolve by pointer once the whole file is built.
            auto bound = std::make_shared<BoundCalls>();
            FieldCodec<std::vector<PersistentCall>>::Read(bound->calls, j, ctx, p);
            BoundCalls::Subscribe(static_cast<C&>(dynamic_cast<T&>(c)).*member, c, name, std::move(bound));
        };
        info->fieldCopies.push_back([member, name](const Component& s, Component& d, const CloneContext& clone) {
            const BoundCalls* from = BoundCalls::Of(s, name);
            if (!from) return;
            auto bound = std::make_shared<BoundCalls>();
            FieldCodec<std::vector<PersistentCall>>::Copy(from->calls, bound->calls, clone);
            BoundCalls::Subscribe(static_cast<C&>(dynamic_cast<T&>(d)).*member, d, name, std::move(bound));
        });
        Fields().push_back(std::move(f));
        return *this;
    }

    // The fields registered so far, for a type that wraps how one of them reads.
    // Defined below the registry, which must be complete where a template names its members.
    std::vector<FieldInfo>& Fields();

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
        if constexpr (!std::is_abstract_v<T>) info.factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info.callbackMask = CallbackMaskOf<T>();
        return TypeBuilder<T>{&info, this};
    }

    const TypeInfo* Find(const std::string& name) const { return TypeRegistry::Get().Find(name); }
    const TypeInfo* Find(std::type_index type) const { return TypeRegistry::Get().Find(type); }
    std::vector<const TypeInfo*> All() const { return TypeRegistry::Get().All(); }
    bool Has(const std::string& name) const { return Find(name) != nullptr; }

    // The field of `type` (own or of a registered base) that a file names `fieldName`.
    const FieldInfo* FindField(const TypeInfo* type, const std::string& fieldName) const;

private:
    template <typename T>
    friend struct TypeBuilder;
    TypeInfo& Slot(const std::string& name, std::type_index type);
    std::vector<FieldInfo>& SchemaOf(const TypeInfo* type) { return schemas[type]; }
    std::unordered_map<const TypeInfo*, std::vector<FieldInfo>> schemas;  // looked up, never walked
};

template <typename T>
std::vector<FieldInfo>& TypeBuilder<T>::Fields() {
    return registry->SchemaOf(info);
}

template <typename T>
template <typename B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    info->base = registry->Find(typeid(B));
    if (info->base && info->executionOrder == 0) info->executionOrder = info->base->executionOrder;
    return *this;
}

}  // namespace engine
