/*
 * Changes the orthographic size of the camera on its own object, from a pinch and from the wheel
 * in the same Update. Both go through zoom, which subtracts the increment and clamps, so a
 * positive increment zooms in.
 */
#include "camera_input/CameraZoom.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Framework::CameraInput {

void CameraZoom::Start() { currentCamera = gameObject()->GetComponent<engine::Camera>(); }

void CameraZoom::Update() {
    if (engine::Input::TouchCount() == 2) {
        engine::Touch t0 = engine::Input::GetTouch(0), t1 = engine::Input::GetTouch(1);
        // Subtracting the deltas gives the finger distance one step earlier. Going from 200 to 250
        // apart yields an increment of 0.5.
        float previous = glm::length((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition));
        float current = glm::length(t0.position - t1.position);
        // Spreading the fingers zooms in.
        zoom((current - previous) * 0.01f);
    }
    zoom(engine::Input::GetAxis("Mouse ScrollWheel"));
}

void CameraZoom::zoom(float increment) {
    if (!engine::IsAlive(currentCamera)) return;
    // Clamps even when the increment is 0, so a starting size outside the limits is pulled in on
    // the first Update.
    currentCamera->orthographicSize = std::clamp(currentCamera->orthographicSize - increment, zoomOutMin, zoomOutMax);
}

}  // namespace Framework::CameraInput
