/*
 * On the frame of a press, turns the pointer into a world point, gathers the colliders there and
 * tells one listener. The press is dropped when there is no main camera, when ignoreUI is set and
 * the pointer is over UI, or when nothing is hit.
 */
#include "camera_input/TouchDetector2D.h"

#include "camera_input/IRayCastListiner.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "persistence/utility/HelpFunc.h"

#include <algorithm>

namespace Framework::CameraInput {

void TouchDetector2D::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    if (ignoreUI && Framework::Utility::HelpFunc::IsPointerOverUIObject()) return;
    glm::vec3 w = cam->ScreenToWorldPoint(glm::vec3(engine::Input::MousePosition(), 0.f));
    mousePos = {w.x, w.y};
    // Zero direction and zero length reduce the ray to a point query at mousePos, limited to
    // collisionLayerMask.
    auto hits = engine::Physics2D::RaycastAll(mousePos, glm::vec2(0.f), 0.f, collisionLayerMask);
    // Equal distances keep the physics engine's order.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    if (hits.empty() || !hits.front().collider) return;
    // Only the first collider is asked; one without a listener swallows the tap.
    if (auto* listener = hits.front().collider->gameObject()->GetComponent<IRayCastListiner>()) listener->RayCastClick();
}

}  // namespace Framework::CameraInput
