#pragma once
// A short shake of the camera on each blast. It sits on a child of the camera rig, so the rig keeps
// its fixed offset from the player while this object jitters about its own rest position.
#include "combat/feedback/FeedbackNoise.h"
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

class CameraShake : public engine::Component {
public:
    float amplitude = 0.35f;  // world units at full strength
    float duration = 0.35f;   // seconds of real time, so the shake reads in slow motion too
    float range = 40.f;       // blasts farther than this from the camera are not felt

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Starts (or renews) a shake of the given strength, 0..1.
    void Shake(float strength);
    void OnBlast(glm::vec3 position);
    bool Shaking() const { return remaining > 0.f; }
    const glm::vec3& RestPosition() const { return rest; }

private:
    glm::vec3 rest{0.f};
    float strength = 0.f;
    float remaining = 0.f;
    bool subscribed = false;
    FeedbackNoise noise;
};
