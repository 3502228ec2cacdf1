#pragma once
// Completions of a binding started with Container::Bind<T>(). Each returns the container, so the
// next Bind can follow. A completion the container refuses raises BindingError.
#include "engine/di/Container.h"

#include <type_traits>

namespace engine::di {

template <typename T>
class [[nodiscard]] Binder {
public:
    explicit Binder(Container& container) : container(container) {}

    // T is answered by an existing object (a component placed in the scene, as a rule).
    Container& ToInstance(T* instance) {
        if (!instance) throw BindingError(TypeName<T>() + " is bound to an instance that is missing");
        const Object* engineObject = nullptr;
        if constexpr (std::is_polymorphic_v<T>) engineObject = dynamic_cast<const Object*>(instance);
        int32_t id = engineObject ? engineObject->GetInstanceID() : 0;
        Add([instance, engineObject, id]() -> void* {
            // A destroyed component answers as missing.
            if (engineObject && Object::FindById(id) != engineObject) return nullptr;
            return static_cast<void*>(instance);
        });
        return container;
    }

    // T is answered as TImpl is, at each request: by TImpl's own binding, or by its default
    // resolution when it has none. Lets code that knows only T receive the TImpl of the scene.
    template <typename TImpl>
    Container& To() {
        RequireDerived<TImpl>("To");
        if constexpr (std::is_base_of_v<T, TImpl>) {
            Container* c = &container;
            Add([c]() -> void* { return static_cast<void*>(static_cast<T*>(c->template Resolve<TImpl>())); });
        }
        return container;
    }

    // One TImpl (a plain class) made on the first request and owned by the container; bindings
    // of several types to the same TImpl share it.
    template <typename TImpl>
    Container& ToSingle() {
        RequireDerived<TImpl>("ToSingle");
        if constexpr (std::is_base_of_v<T, TImpl>) {
            if constexpr (std::is_abstract_v<TImpl>) {
                throw BindingError(TypeName<TImpl>() + " is abstract and cannot be the single instance of " + TypeName<T>());
            } else if constexpr (std::is_base_of_v<Component, TImpl>) {
                throw BindingError(TypeName<TImpl>() +
                                   " is a component: bind it to a new scene object or a shared component");
            } else if constexpr (!std::is_default_constructible_v<TImpl>) {
                throw BindingError(TypeName<TImpl>() + " has no default constructor");
            } else {
                Container* c = &container;
                Add([c]() -> void* { return static_cast<void*>(static_cast<T*>(c->template SingleOf<TImpl>())); });
            }
        }
        return container;
    }
    Container& ToSingle() { return ToSingle<T>(); }

    // A component TImpl on a new scene object, made now (injected before it wakes) and given for
    // every request of T.
    template <typename TImpl = T>
    Container& ToNewSceneObject() {
        RequireDerived<TImpl>("ToNewSceneObject");
        if constexpr (std::is_base_of_v<T, TImpl>) {
            RequireComponent<TImpl>("ToNewSceneObject");
            if constexpr (std::is_base_of_v<Component, TImpl> && !std::is_abstract_v<TImpl>) {
                container.RequireUsable("bind " + TypeName<T>());
                if (container.HasBinding<T>()) throw BindingError(TypeName<T>() + " is bound twice");
                std::string failure;
                TImpl* component = container.template NewComponent<TImpl>(&failure);
                AddComponentBinding(component, failure);
            }
        }
        return container;
    }

    // One component TImpl for the whole scene, on a scene object of its own, made with the first
    // binding that asks for it and shared by every binding to the same TImpl.
    template <typename TImpl = T>
    Container& ToSharedComponent() {
        RequireDerived<TImpl>("ToSharedComponent");
        if constexpr (std::is_base_of_v<T, TImpl>) {
            RequireComponent<TImpl>("ToSharedComponent");
            if constexpr (std::is_base_of_v<Component, TImpl> && !std::is_abstract_v<TImpl>) {
                container.RequireUsable("bind " + TypeName<T>());
                if (container.HasBinding<T>()) throw BindingError(TypeName<T>() + " is bound twice");
                std::string failure;
                TImpl* component = container.template SharedComponentOf<TImpl>(&failure);
                AddComponentBinding(component, failure);
            }
        }
        return container;
    }

private:
    template <typename TImpl>
    void RequireDerived(const char* completion) const {
        if constexpr (!std::is_base_of_v<T, TImpl>)
            throw BindingError(std::string(completion) + ": " + TypeName<TImpl>() + " does not derive from the bound type " +
                               TypeName<T>());
    }

    template <typename TImpl>
    void RequireComponent(const char* completion) const {
        if constexpr (!std::is_base_of_v<Component, TImpl>)
            throw BindingError(std::string(completion) + ": " + TypeName<TImpl>() + " is not a component");
        else if constexpr (std::is_abstract_v<TImpl>)
            throw BindingError(std::string(completion) + ": " + TypeName<TImpl>() + " is abstract");
        else if (!container.ComponentFactory())
            throw BindingError(std::string(completion) + " of " + TypeName<T>() + " needs the component-binding extension");
    }

    // The component exists once made, so it is bound even when some of its own fields could not
    // be filled; that failure is raised afterwards.
    template <typename TImpl>
    void AddComponentBinding(TImpl* component, const std::string& injectionFailure) {
        T* bound = component;
        WeakRef<Component> ref(component);
        Add([bound, ref]() -> void* { return ref ? static_cast<void*>(bound) : nullptr; });
        if (!injectionFailure.empty()) throw ResolveError(injectionFailure);
    }

    void Add(std::function<void*()> provide) {
        container.AddBinding(std::type_index(typeid(T)), TypeName<T>(), std::move(provide));
    }

    Container& container;
};

template <typename T>
Binder<T> Container::Bind() {
    return Binder<T>(*this);
}

}  // namespace engine::di
