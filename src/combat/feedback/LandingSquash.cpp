/*
 * Watches the player's touch flag and fall speed and answers a hard landing with a brief squash of
 * the visual meshes. LateUpdate detects the landing and calls Squash, which sets strength and time
 * and raises OnLanding; LateUpdate then runs the time down while Apply scales the meshes from the
 * sizes saved in Start.
 */
#include "combat/feedback/LandingSquash.h"

#include "combat/shooter/ImpulseScript.h"
#include "engine/core/Elementary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

void LandingSquash::Start() {
    rest.clear();
    // A dead entry gets a placeholder, so rest and Visuals keep matching indexes.
    for (engine::GameObject* v : Visuals) rest.push_back(engine::IsAlive(v) ? v->transform()->LocalScale() : glm::vec3(1.f));
}

void LandingSquash::LateUpdate() {
    if (engine::IsAlive(player)) {
        // A touch shows as the body's "touched since the last shot" flag going up.
        bool now = player->shootUp;
        // Only the flag's rising edge counts, and the speed is the one stored a frame earlier, as
        // the contact may already have stopped the body. With minImpactSpeed 3, a fall at 3 gives
        // 0.5 and one at 6 or more gives 1.
        if (now && !touching && lastFallSpeed >= minImpactSpeed && minImpactSpeed > 0.f)
            Squash(std::min(lastFallSpeed / (2.f * minImpactSpeed), 1.f));
        touching = now;
        engine::Rigidbody* body = player->PlayerRigidBody;
        lastFallSpeed = engine::IsAlive(body) ? std::max(-body->Velocity().y, 0.f) : 0.f;
    }
    if (remaining <= 0.f) return;
    remaining -= engine::Time::UnscaledDeltaTime();
    if (remaining <= 0.f) {
        remaining = 0.f;
        Apply(0.f);
        return;
    }
    constexpr float PI = 3.14159265358979f;
    // Half a sine wave: the squash grows from 0 to its peak at half time and eases back to 0.
    Apply(amount * strength * engine::math::Sin(PI * (1.f - remaining / duration)));
}

engine::Notification<float>& LandingSquash::OnLanding() {
    static engine::Notification<float> onLanding;
    return onLanding;
}

void LandingSquash::Squash(float s) {
    if (!std::isfinite(s) || s <= 0.f || duration <= 0.f) return;
    // A new squash replaces the strength of one under way, even with a weaker value.
    strength = std::min(s, 1.f);
    remaining = duration;
    OnLanding().Raise(strength);
    if (engine::IsAlive(LandingDust) && engine::IsAlive(player)) {
        LandingDust->transform()->SetPosition(player->transform()->Position());
        LandingDust->Play();
    }
}

// Flatter along the mesh's own up axis, wider across it, about the same volume.
void LandingSquash::Apply(float k) {
    // Covers a Visuals list whose length has changed since Start.
    size_t n = std::min(Visuals.size(), rest.size());
    for (size_t i = 0; i < n; ++i) {
        if (!engine::IsAlive(Visuals[i])) continue;
        const glm::vec3& r = rest[i];
        // With k 0.2 the factors are 1.1, 0.8 and 1.1, about 0.97 of the volume. At 0 the saved
        // scale is written back exactly.
        Visuals[i]->transform()->SetLocalScale(k == 0.f ? r : glm::vec3(r.x * (1.f + k * 0.5f), r.y * (1.f - k), r.z * (1.f + k * 0.5f)));
    }
}
