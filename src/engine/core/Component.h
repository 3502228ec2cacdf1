#pragma once
// Base of every component. Callbacks follow the engine's lifecycle: Awake once when the object is
// first active in a running scene; OnEnable/OnDisable on every change of the enabled or active
// state; Start once before the first per-frame call; Update/LateUpdate/FixedUpdate only while
// enabled on an active object; collision and trigger reports even while disabled; OnDestroy last.
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
struct Collision;
class Collider;
struct TypeInfo;

enum CallbackBits : uint32_t {
    CALLBACK_UPDATE = 1u << 0,
    CALLBACK_LATE_UPDATE = 1u << 1,
    CALLBACK_FIXED_UPDATE = 1u << 2,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in its hierarchy.
    bool IsActiveAndEnabled() const;

    // Lifecycle callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Timed calls of a registered operation by name (scaled time). They survive disabling and
    // deactivation and die with the component.
    void Invoke(const std::string& methodName, float delay);
    void InvokeRepeating(const std::string& methodName, float delay, float repeatRate);
    void CancelInvoke(const std::string& methodName);
    void CancelInvoke();
    bool IsInvoking(const std::string& methodName) const;
    bool IsInvoking() const;

    // Routines stop when the object is deactivated or destroyed (not when only disabled).
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // Registered type of this component, or nullptr for unregistered types.
    const TypeInfo* GetTypeInfo() const;
    // Execution order of this component's type (lower runs first).
    int ExecutionOrder() const;

    uint32_t CallbackMask() const { return callbackMask; }
    bool HasAwoken() const { return awoken; }
    bool HasStarted() const { return started; }

private:
    friend class GameObject;
    friend class Engine;
    friend class Scheduler;
    friend struct TypeInfo;

    // Flags first, packed into the padding after Object's fields, so that a component stays within
    // one cache line (the per-frame loop reads each one it calls).
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool startQueued = false;
    bool destroyedCalled = false;
    bool scheduled = false;  // has had a timed call or a routine (only then is there any to end)
    mutable bool typeInfoLooked = false;
    uint32_t callbackMask = CALLBACK_UPDATE | CALLBACK_LATE_UPDATE | CALLBACK_FIXED_UPDATE;
    uint32_t listSlot = 0;  // place in the engine's component list
    GameObject* owner = nullptr;
    uint64_t sequence = 0;
    mutable const TypeInfo* typeInfo = nullptr;
};

// Which per-frame callbacks T overrides, found at compile time so the frame loop calls only those.
template <typename T>
constexpr uint32_t CallbackMaskOf() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= CALLBACK_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= CALLBACK_LATE_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= CALLBACK_FIXED_UPDATE;
    return mask;
}

}  // namespace engine
