#pragma once
// Fits its camera to the screen's width: an orthographic camera shows `sceneWidth` world units
// across, a perspective one keeps `horizontalFoV` degrees, on any aspect.
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace Framework::CameraInput {

class CameraAdaptWidth : public engine::Component {
public:
    float sceneWidth = 10.f;
    float horizontalFoV = 10.f;
    bool isOrt = false;
    engine::Camera* _camera = nullptr;

    void Start() override;
    void Update() override;
    // The fit for a screen of `width` × `height` pixels.
    void Adapt(float width, float height);
};

}  // namespace Framework::CameraInput
