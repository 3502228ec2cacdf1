/*
 * Turns a held press into one ray from the first touch and reports its hits to the listeners.
 * isClick latches the press until the button is released, and lastMousePos remembers where a
 * listener was last told.
 */
#include "camera_input/TouchDetector3D.h"

#include "camera_input/ITouchListiner.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "persistence/utility/HelpFunc.h"

#include <glm/geometric.hpp>

namespace Framework::CameraInput {

void TouchDetector3D::Update() {
    if (engine::Input::GetMouseButtonUp(0)) isClick = false;
    if (!engine::Input::GetMouseButton(0) || Framework::Utility::HelpFunc::IsPointerOverUIObject() || isClick) return;
    // Latched before the checks below, so a press that fails one of them is not tried again until
    // release.
    isClick = true;
    // Touches only: a device with just a mouse detects nothing.
    if (engine::Input::TouchCount() == 0) return;
    glm::vec2 p = engine::Input::GetTouch(0).position;
    mousePos = p;
    glm::vec2 d = p - lastMousePos;
    if (glm::dot(d, d) < 1e-10f) return;
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    engine::Ray ray = cam->ScreenPointToRay(p);
    engine::Physics::RaycastAll(ray.origin, ray.direction, hits, MAX_DISTANCE, collisionLayerMask);
    if (hits.empty()) return;
    // hitAllMode wins when both modes are set; with neither, nobody is told.
    if (hitAllMode) {
        for (const auto& hit : hits) Notify(hit);
    } else if (hitFirstMode) {
        Notify(hits.front());
    }
}

void TouchDetector3D::Notify(const engine::RaycastHit& hit) {
    if (!hit.collider) return;
    for (ITouchListiner* listener : hit.collider->gameObject()->GetComponents<ITouchListiner>()) {
        listener->OnTouch(hit.point);
        // Moves only when a listener was told, so a touch without one can be repeated on the same
        // point.
        lastMousePos = mousePos;
    }
}

}  // namespace Framework::CameraInput
