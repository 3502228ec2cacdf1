#pragma once
// Keeps the camera at a fixed offset from the player (no smoothing, rotation untouched).
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

class GameCamera : public engine::Component {
public:
    engine::GameObject* playerTransform = nullptr;
    glm::vec3 offset{0.f};

    void Start() override;
    void LateUpdate() override;

private:
    bool hasOffset = false;
};
