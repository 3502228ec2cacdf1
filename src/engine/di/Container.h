#pragma once
// The injection container of a composition root. Bind a type, complete the binding, chain the next:
//   container.Bind<LoaderView>().ToInstance(loaderView)
//            .Bind<ISceneLoader>().ToNewSceneObject<ControllerAsyncLoader>()
//            .Bind<IVibrationSystem>().ToSingle<TapticVibrationSystem>();
// Resolve<T>() answers a bound type from its binding; an unbound concrete type gets a new instance,
// injected in turn (a component type on a new scene object); an unbound abstract type is an error.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/di/BindingError.h"
#include "engine/di/IComponentFactory.h"
#include "engine/di/IContainerExtension.h"
#include "engine/di/Injections.h"
#include "engine/di/ResolveError.h"
#include "engine/di/TrackedInstance.h"
#include "engine/di/TypeName.h"

#include <functional>
#include <typeinfo>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine::di {

template <typename T>
class Binder;

template <typename T>
concept DeclaresInjections = requires { &T::DeclareInjections; };

class Container {
public:
    Container();
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Starts a binding of T; complete it with one of the Binder's completions.
    template <typename T>
    Binder<T> Bind();

    template <typename T>
    T* Resolve();

    template <typename T>
    bool HasBinding() const {
        return bindings.count(std::type_index(typeid(T))) > 0;
    }

    // Fills the object's declared fields, then calls its declared methods. Uses the static type T:
    // call it with the object's most derived type.
    template <typename T>
    void Inject(T* object);

    void AddExtension(std::unique_ptr<IContainerExtension> extension);
    template <typename E>
    E* FindExtension() const {
        for (auto& e : extensions)
            if (auto* found = dynamic_cast<E*>(e.get())) return found;
        return nullptr;
    }
    // Set by the component-binding extension; without it the component completions are refused.
    void SetComponentFactory(IComponentFactory* factory) { componentFactory = factory; }
    IComponentFactory* ComponentFactory() const { return componentFactory; }

    // Called by the root once its bindings are made.
    void Initialize();
    bool IsInitialized() const { return initialized; }
    // Lets the extensions dispose what they track, then frees the plain objects it owns.
    void Dispose();
    bool IsDisposed() const { return disposed; }

    // Notifications the composition root forwards to the extensions.
    void SendFrame();
    void SendLateFrame();
    void SendPhysicsStep();
    void SendFocus(bool focused);
    void SendPause(bool paused);
    void SendQuit();

    size_t BindingCount() const { return bindings.size(); }

private:
    template <typename T>
    friend class Binder;

    struct Binding {
        std::string typeName;
        std::function<void*()> provide;
    };
    using OwnedObject = std::unique_ptr<void, void (*)(void*)>;

    // Refuses a second binding of the same type and bindings on a disposed container.
    void AddBinding(std::type_index type, std::string typeName, std::function<void*()> provide);
    void Track(const TrackedInstance& instance);
    void RequireUsable(const std::string& what) const;
    // The same for "<verb> <type>": the text is made only for the error, so a resolve in play
    // takes nothing from the heap.
    void RequireUsable(const char* verb, const std::type_info& type) const;
    void EnterResolve(const std::type_info& type);
    void LeaveResolve() { --resolveDepth; }
    template <typename T>
    T* Own(T* object) {
        owned.emplace_back(object, [](void* p) { delete static_cast<T*>(p); });
        return object;
    }

    template <typename TImpl>
    TImpl* SingleOf();
    // When `injectionFailure` is given, an injection error is stored there instead of raised.
    template <typename TImpl>
    TImpl* NewComponent(std::string* injectionFailure = nullptr);
    template <typename TImpl>
    TImpl* SharedComponentOf(std::string* injectionFailure);
    template <typename T>
    T* CreateUnbound();
    template <typename B>
    void RunDeclared(void (*declare)(Injections<B>&), std::type_identity_t<B>* object);

    std::unordered_map<std::type_index, Binding> bindings;
    std::unordered_map<std::type_index, void*> singles;
    std::unordered_map<std::type_index, WeakRef<Component>> sharedComponents;
    std::vector<OwnedObject> owned;
    std::vector<std::unique_ptr<IContainerExtension>> extensions;
    IComponentFactory* componentFactory = nullptr;
    int resolveDepth = 0;
    bool initialized = false;
    bool disposed = false;
};

// ---------------------------------------------------------------- templates

template <typename T>
T* Container::Resolve() {
    RequireUsable("resolve", typeid(T));
    EnterResolve(typeid(T));
    struct Leave {
        Container* c;
        ~Leave() { c->LeaveResolve(); }
    } leave{this};
    auto it = bindings.find(std::type_index(typeid(T)));
    if (it != bindings.end()) return static_cast<T*>(it->second.provide());
    return CreateUnbound<T>();
}

template <typename T>
T* Container::CreateUnbound() {
    if constexpr (std::is_abstract_v<T> || !std::is_class_v<T>) {
        throw ResolveError(TypeName<T>() + " has no binding and cannot be created (abstract type or interface)");
    } else if constexpr (!std::is_default_constructible_v<T>) {
        throw ResolveError(TypeName<T>() + " has no binding and no default constructor");
    } else if constexpr (std::is_base_of_v<Component, T>) {
        if (!componentFactory)
            throw ResolveError(TypeName<T>() + " has no binding, and making a component needs the component-binding extension");
        return NewComponent<T>();
    } else {
        T* object = Own(new T());
        Inject(object);
        return object;
    }
}

template <typename TImpl>
TImpl* Container::SingleOf() {
    auto it = singles.find(std::type_index(typeid(TImpl)));
    if (it != singles.end()) return static_cast<TImpl*>(it->second);
    TImpl* object = Own(new TImpl());
    // Stored before injection, so objects that receive each other resolve to the same pair.
    singles[std::type_index(typeid(TImpl))] = object;
    Track(TrackedInstance::Of(object));
    Inject(object);
    return object;
}

template <typename TImpl>
TImpl* Container::NewComponent(std::string* injectionFailure) {
    GameObject* host = componentFactory->CreateHost(TypeName<TImpl>());
    TImpl* component = host->AddComponent<TImpl>();
    Track(TrackedInstance::Of(component));
    try {
        Inject(component);
    } catch (const ResolveError& err) {
        componentFactory->ActivateHost(host);
        if (!injectionFailure) throw;
        *injectionFailure = err.what();
        return component;
    }
    componentFactory->ActivateHost(host);
    return component;
}

template <typename TImpl>
TImpl* Container::SharedComponentOf(std::string* injectionFailure) {
    auto it = sharedComponents.find(std::type_index(typeid(TImpl)));
    if (it != sharedComponents.end()) return static_cast<TImpl*>(it->second.Get());
    TImpl* component = NewComponent<TImpl>(injectionFailure);
    sharedComponents[std::type_index(typeid(TImpl))] = WeakRef<Component>(component);
    return component;
}

template <typename T>
void Container::Inject(T* object) {
    if (!object) return;
    RequireUsable("inject", typeid(T));
    if constexpr (DeclaresInjections<T>) RunDeclared(&T::DeclareInjections, object);
}

template <typename B>
void Container::RunDeclared(void (*declare)(Injections<B>&), std::type_identity_t<B>* object) {
    static const Injections<B> injections = [declare] {
        Injections<B> in;
        declare(in);
        return in;
    }();
    injections.Apply(*this, *object);
}

template <typename T>
template <typename F>
F* Injections<T>::Resolve(Container& c) {
    return c.Resolve<F>();
}

}  // namespace engine::di

#include "engine/di/Binder.h"
