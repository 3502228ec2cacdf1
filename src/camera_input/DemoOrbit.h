#pragma once
// Moves its object round a circle about where it started: a moving target for the demo's follow
// rigs.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace Framework::CameraInput {

class Camera2DFollow;

class DemoOrbit : public engine::Component {
public:
    float radius = 3.f;
    float period = 6.f;  // seconds of game time per turn
    // A follow camera that this object hands itself to when it starts.
    Camera2DFollow* follow = nullptr;

    void Start() override;
    void Update() override;

private:
    glm::vec3 centre{0.f};
    double elapsed = 0;
};

}  // namespace Framework::CameraInput
