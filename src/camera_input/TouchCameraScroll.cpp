/*
 * Drags the camera across a 2D map. A press on the map stores the world point under the pointer;
 * while the button is held, Update moves the camera so that this point returns under the pointer,
 * within the limits from ViewLimits. `clicked` carries the drag from frame to frame until release.
 */
#include "camera_input/TouchCameraScroll.h"

#include "camera_input/CameraMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "persistence/utility/HelpFunc.h"

namespace Framework::CameraInput {

void TouchCameraScroll::Start() {
    mainCamera = gameObject()->GetComponent<engine::Camera>();
    CalculateBounds();
}

// Runs in Start once the camera is known; call it again after the map or the camera's size
// changes, since the limits depend on both.
void TouchCameraScroll::CalculateBounds() {
    if (!engine::IsAlive(boundsMap) || !engine::IsAlive(mainCamera)) return;
    ViewLimits(*boundsMap, *mainCamera, min, max);
}

glm::vec3 TouchCameraScroll::Camera2DBounds() const {
    return engine::IsAlive(mainCamera) ? Camera2DViewSize(*mainCamera) : glm::vec3(0.f);
}

glm::vec2 TouchCameraScroll::PointerWorld() const {
    // The pointer is converted by the main camera, while the limits use the camera on this object;
    // dragging relies on the two being the same.
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return glm::vec2(0.f);
    glm::vec3 w = cam->ScreenToWorldPoint(glm::vec3(engine::Input::MousePosition(), 0.f));
    return {w.x, w.y};
}

bool TouchCameraScroll::OneColliderAtPointer(uint32_t mask) {
    mousePos = PointerWorld();
    // A ray of zero length and direction: every collider containing the point.
    return engine::Physics2D::RaycastAll(mousePos, glm::vec2(0.f), 0.f, mask).size() == 1;
}

bool TouchCameraScroll::PointOnBoundMap() { return OneColliderAtPointer(collisionLayerMask); }

bool TouchCameraScroll::isIgnoredLayer() { return OneColliderAtPointer(ingonreLayerMask); }

void TouchCameraScroll::Update() {
    glm::vec2 w = PointerWorld();
    if (engine::Input::GetMouseButtonDown(0) && PointOnBoundMap()) {
        // A press over UI starts no drag, unless exactly one collider of the ingonreLayerMask lies
        // under the pointer.
        if (!isIgnoredLayer() && Framework::Utility::HelpFunc::IsPointerOverUIObject()) return;
        prevMousePos = w;
        clicked = true;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        clicked = false;
        return;
    } else if (!clicked) {
        return;
    }
    Move(w);
}

void TouchCameraScroll::Move(const glm::vec2& w) {
    // The grabbed point stays fixed for the whole drag, so it stays under a still finger.
    glm::vec3 at = transform()->Position();
    // `w` is measured again from the moved camera. Grabbed at x = 2 with the pointer now at x = 3,
    // the camera goes 1 to the left; the pointer is then over 2 again and the next difference is
    // 0.
    at.x += prevMousePos.x - w.x;
    at.y += prevMousePos.y - w.y;
    // The clamp applies with or without a map, so min and max must hold real limits before a drag.
    transform()->SetPosition(ClampXY(at, min, max));
}

}  // namespace Framework::CameraInput
