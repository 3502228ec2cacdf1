/*
 * Turns blasts into a fading random offset of the camera. OnBlast scales the strength by distance,
 * Shake stores it with the time left, and LateUpdate spends that time, then puts the object back
 * at the rest position taken in Awake.
 */
#include "combat/feedback/CameraShake.h"

#include "combat/feedback/BlastSignal.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

void CameraShake::Awake() { rest = transform()->LocalPosition(); }

void CameraShake::Start() {
    BlastSignal::OnBlast().Add(this, &CameraShake::OnBlast);
    subscribed = true;
}

void CameraShake::OnDestroy() {
    if (subscribed) BlastSignal::OnBlast().Remove(this, &CameraShake::OnBlast);
    subscribed = false;
}

void CameraShake::OnBlast(glm::vec3 position) {
    if (range <= 0.f) return;
    float distance = glm::length(position - transform()->Position());
    if (!std::isfinite(distance) || distance >= range) return;
    // Falls off linearly: with range 40, a blast 10 units away gives 0.75.
    Shake(1.f - distance / range);
}

void CameraShake::Shake(float s) {
    if (!std::isfinite(s) || s <= 0.f || duration <= 0.f) return;
    // A second blast during a shake renews it at the stronger of the two.
    float left = remaining / duration;
    // Half way through a shake of 0.8, 0.4 is left, so a new blast of 0.3 restarts it at 0.4.
    strength = std::max(std::min(s, 1.f), strength * left);
    remaining = duration;
}

void CameraShake::LateUpdate() {
    if (remaining <= 0.f) return;
    remaining -= engine::Time::UnscaledDeltaTime();
    if (remaining <= 0.f) {
        remaining = 0.f;
        strength = 0.f;
        transform()->SetLocalPosition(rest);
        return;
    }
    float t = remaining / duration;
    // The squared time makes the fade steep: at half the duration a quarter of the size is left.
    float size = amplitude * strength * t * t;
    transform()->SetLocalPosition(rest + glm::vec3(noise.Signed(), noise.Signed(), 0.f) * size);
}
