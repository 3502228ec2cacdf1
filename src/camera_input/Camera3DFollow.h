#pragma once
// Moves a fixed fraction of the way to the target (plus the offset SetTarget takes) every frame.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace Framework::CameraInput {

class Camera3DFollow : public engine::Component {
public:
    engine::GameObject* target = nullptr;
    float Smooth = 0.5f;
    glm::vec3 offset{0.f};

    void LateUpdate() override;
    void SetTarget(engine::GameObject* newTarget);
};

}  // namespace Framework::CameraInput
