#pragma once
// Zooms its orthographic camera by a two-finger pinch or the mouse wheel, within limits.
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace Framework::CameraInput {

class CameraZoom : public engine::Component {
public:
    float zoomOutMin = 1.f;
    float zoomOutMax = 8.f;
    engine::Camera* currentCamera = nullptr;

    void Start() override;
    void Update() override;
    // Size := clamp(size − increment, zoomOutMin, zoomOutMax).
    void zoom(float increment);
};

}  // namespace Framework::CameraInput
