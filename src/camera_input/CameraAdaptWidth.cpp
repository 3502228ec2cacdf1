/*
 * Recomputes the camera's vertical extent from the screen size in each Update, so that the
 * horizontal extent stays fixed when the window changes shape.
 */
#include "camera_input/CameraAdaptWidth.h"

#include "engine/core/Elementary.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <cmath>

namespace Framework::CameraInput {

void CameraAdaptWidth::Start() {
    _camera = gameObject()->GetComponent<engine::Camera>();
    // Read once: a camera switched between orthographic and perspective later keeps the old branch
    // in Adapt.
    isOrt = _camera && _camera->orthographic;
    // Fitted before the first frame is drawn.
    Update();
}

void CameraAdaptWidth::Update() {
    Adapt(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
}

void CameraAdaptWidth::Adapt(float width, float height) {
    if (!engine::IsAlive(_camera) || !(width > 0.f) || !(height > 0.f)) return;
    if (isOrt) {
        // orthographicSize is half the visible height. A sceneWidth of 10 on 540x960 gives 10 /
        // 540 * 0.5 * 960 = 8.89.
        _camera->orthographicSize = sceneWidth / width * 0.5f * height;
    } else {
        // fieldOfView is vertical, so the tangent of the half angle is scaled by height / width:
        // 10 degrees across on 540x960 becomes about 17.7 degrees upright.
        double half = engine::math::Tan(horizontalFoV * 0.5 * M_PI / 180.0);
        _camera->fieldOfView = static_cast<float>(2.0 * engine::math::Atan(half * height / width) * 57.29578);
    }
}

}  // namespace Framework::CameraInput
