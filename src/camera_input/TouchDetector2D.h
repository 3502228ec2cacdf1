#pragma once
// Passes a tap on a 2D collider to the first IRayCastListiner of the collider's object.
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace Framework::CameraInput {

class TouchDetector2D : public engine::Component {
public:
    uint32_t collisionLayerMask = 0xFFFFFFFFu;
    bool ignoreUI = false;
    glm::vec2 mousePos{0.f};

    void Update() override;
};

}  // namespace Framework::CameraInput
