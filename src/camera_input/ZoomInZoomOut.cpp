/*
 * Reads two touches each frame, compares their distance before and after the movement, and adjusts
 * the camera's orthographic size.
 */
#include "camera_input/ZoomInZoomOut.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Framework::CameraInput {

void ZoomInZoomOut::Start() { mainCamera = gameObject()->GetComponent<engine::Camera>(); }

void ZoomInZoomOut::Update() {
    if (!engine::IsAlive(mainCamera)) return;
    float size = mainCamera->orthographicSize;
    if (engine::Input::TouchCount() == 2) {
        engine::Touch first = engine::Input::GetTouch(0), second = engine::Input::GetTouch(1);
        firstTouchPrevPos = first.position - first.deltaPosition;
        secondTouchPrevPos = second.position - second.deltaPosition;
        touchesPrevPosDifference = glm::length(firstTouchPrevPos - secondTouchPrevPos);
        touchesCurPosDifference = glm::length(first.position - second.position);
        // Uses the relative movement: deltas (5, 0) and (-5, 0) differ by 10, giving 1 at speed
        // 0.1, while equal deltas give 0.
        zoomModifier = glm::length(first.deltaPosition - second.deltaPosition) * zoomModifierSpeed;
        if (touchesPrevPosDifference > touchesCurPosDifference) size += zoomModifier;  // closing: out
        if (touchesPrevPosDifference < touchesCurPosDifference) size -= zoomModifier;  // spreading: in
    }
    // Runs without touches too, so a size set elsewhere is also brought back into the limits.
    mainCamera->orthographicSize = std::clamp(size, MIN_SIZE, MAX_SIZE);
}

}  // namespace Framework::CameraInput
