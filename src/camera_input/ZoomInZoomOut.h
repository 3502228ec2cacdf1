#pragma once
// Pinch zoom of its orthographic camera by the fingers' movement; the size stays within [2, 10].
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace engine {
class Camera;
}

namespace Framework::CameraInput {

class ZoomInZoomOut : public engine::Component {
public:
    static constexpr float MIN_SIZE = 2.f;
    static constexpr float MAX_SIZE = 10.f;

    float zoomModifierSpeed = 0.1f;
    float touchesPrevPosDifference = 0.f;
    float touchesCurPosDifference = 0.f;
    float zoomModifier = 0.f;
    glm::vec2 firstTouchPrevPos{0.f};
    glm::vec2 secondTouchPrevPos{0.f};
    engine::Camera* mainCamera = nullptr;

    void Start() override;
    void Update() override;
};

}  // namespace Framework::CameraInput
