/*
 * Switches a component on and off, finds its registered type and hands timed calls and routines to
 * the owning engine's scheduler, passing itself as their owner. Enabling and disabling change a
 * flag here and leave the callbacks to the engine, so the order of the two matters.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return owner ? owner->transform() : nullptr; }

bool Component::IsActiveAndEnabled() const { return enabled && owner && owner->ActiveInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (value == enabled) return;
    Engine& e = OwnerEngine();
    if (!value) {
        // Runs while the enabled flag is still true, and only if an OnEnable is still unmatched,
        // so a component that was never enabled gets no OnDisable.
        if (enabledCalled) e.DisableComponent(this);
        enabled = false;
        e.ComponentStateChanged();
        return;
    }
    enabled = true;
    e.ComponentStateChanged();
    // Elsewhere only the flag changes: an inactive object or a scene not running gets no
    // AwakeComponent call here.
    if (owner && owner->ActiveInHierarchy() && owner->GetScene() && owner->GetScene()->IsRunning()) {
        e.AwakeComponent(this);
    }
}

const TypeInfo* Component::GetTypeInfo() const {
    // A separate flag marks the lookup as done, so an unregistered type, whose result is null,
    // isn't searched for again.
    if (!typeInfoLooked) {
        typeInfo = TypeRegistry::Get().Find(typeid(*this));
        typeInfoLooked = true;
    }
    return typeInfo;
}

int Component::ExecutionOrder() const {
    const TypeInfo* t = GetTypeInfo();
    return t ? t->executionOrder : 0;
}

void Component::Invoke(const std::string& methodName, float delay) {
    OwnerEngine().GetScheduler().AddInvoke(this, methodName, delay, -1.f);
}

void Component::InvokeRepeating(const std::string& methodName, float delay, float repeatRate) {
    OwnerEngine().GetScheduler().AddInvoke(this, methodName, delay, repeatRate);
}

void Component::CancelInvoke(const std::string& methodName) { OwnerEngine().GetScheduler().CancelInvokes(this, &methodName); }
void Component::CancelInvoke() { OwnerEngine().GetScheduler().CancelInvokes(this, nullptr); }
bool Component::IsInvoking(const std::string& methodName) const {
    return OwnerEngine().GetScheduler().HasInvoke(this, &methodName);
}
bool Component::IsInvoking() const { return OwnerEngine().GetScheduler().HasInvoke(this, nullptr); }

Coroutine Component::StartCoroutine(Routine routine) { return OwnerEngine().GetScheduler().StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(Coroutine routine) { OwnerEngine().GetScheduler().StopRoutine(routine.id); }
void Component::StopAllCoroutines() { OwnerEngine().GetScheduler().StopRoutinesOf(this); }

}  // namespace engine
