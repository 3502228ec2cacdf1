#pragma once
// Squashes the player's meshes for a moment when the body lands hard. Only visual children are
// scaled; the bones, their colliders and the body are read, never changed.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

class ImpulseScript;

class LandingSquash : public engine::Component {
public:
    ImpulseScript* player = nullptr;            // tells when the body touches something
    std::vector<engine::GameObject*> Visuals;   // mesh objects that squash
    float minImpactSpeed = 3.f;                 // slower landings are not squashed
    float amount = 0.22f;                       // squash at full strength (fraction of height)
    float duration = 0.25f;                     // seconds of real time
    engine::ParticleSystem* LandingDust = nullptr;  // puffed where the body lands

    void Start() override;
    void LateUpdate() override;
    // Squashes with the given strength, 0..1.
    void Squash(float strength);
    // Raised with the strength of every landing that squashes (haptics listen); one list for the type.
    static engine::Notification<float>& OnLanding();
    bool Squashing() const { return remaining > 0.f; }

private:
    void Apply(float k);
    std::vector<glm::vec3> rest;
    float strength = 0.f;
    float remaining = 0.f;
    float lastFallSpeed = 0.f;
    bool touching = false;
};
