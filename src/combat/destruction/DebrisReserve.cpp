/*
 * Moves the copying of debris from the break to an earlier moment. Reserve makes one inactive
 * copy, Take hands it out once and forgets it, and Break falls back to a fresh copy when none is
 * left.
 */
#include "combat/destruction/DebrisReserve.h"

#include "combat/destruction/DestructiblePartsClearTimer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"

void DebrisReserve::Reserve(const engine::GameObject* original, const engine::Material* material) {
    if (copy || !engine::IsAlive(original) || original->GetScene() != engine::Engine::Current().TemplateStorage()) return;
    // Copied inactive, so it wakes, joins the physics world and starts only when it is taken.
    auto* stored = const_cast<engine::GameObject*>(original);
    bool active = stored->ActiveSelf();
    stored->SetActive(false);
    copy = engine::Instantiate(stored);
    // Gives the shared template back the state it had before the copying.
    stored->SetActive(active);
    if (auto* timer = copy->GetComponent<DestructiblePartsClearTimer>()) {
        timer->Reserve();
        timer->SetMaterial(material);
    }
}

engine::GameObject* DebrisReserve::Take(const glm::vec3& position, const glm::quat& rotation) {
    // The copy may have been destroyed since it was made; it then counts as none.
    engine::GameObject* taken = engine::IsAlive(copy) && !copy->IsDestroyRequested() ? copy : nullptr;
    copy = nullptr;
    if (taken) taken->transform()->SetPositionAndRotation(position, rotation);
    return taken;
}

engine::GameObject* DebrisReserve::Break(const engine::GameObject* original, const glm::vec3& position,
                                         const glm::quat& rotation, const engine::Material* material,
                                         const glm::vec3* localScale) {
    engine::GameObject* debris = Take(position, rotation);
    bool reserved = debris != nullptr;
    if (!reserved) debris = engine::Instantiate(original, position, rotation);
    // Scaled before it wakes, so its bodies join the world at their size.
    if (localScale) debris->transform()->SetLocalScale(*localScale);
    // Must come before SetActive, since the timer's Start reads the material once the debris is
    // awake.
    if (auto* timer = debris->GetComponent<DestructiblePartsClearTimer>()) timer->SetMaterial(material);
    // Only the reserved copy was forced inactive; a fresh one is left as Instantiate made it.
    if (reserved) debris->SetActive(true);
    return debris;
}
