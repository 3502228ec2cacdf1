/*
 * Moves its own object toward a target on x and y after the frame's other updates. SetTarget or
 * SetTargetPos switches it on; LateUpdate then adds the offset, clamps the goal to the map's
 * limits and goes part of the way there. The limits are worked out in Awake, so CalculateBounds
 * must be called again when the map or the camera's size changes.
 */
#include "camera_input/Camera2DFollow.h"

#include "camera_input/CameraMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Framework::CameraInput {

void Camera2DFollow::Awake() { CalculateBounds(); }

void Camera2DFollow::CalculateBounds() {
    if (!engine::IsAlive(boundsMap) || !engine::IsAlive(targetCamera)) return;
    ViewLimits(*boundsMap, *targetCamera, min, max);
}

glm::vec3 Camera2DFollow::Camera2DBounds() const {
    return engine::IsAlive(targetCamera) ? Camera2DViewSize(*targetCamera) : glm::vec3(0.f);
}

glm::vec3 Camera2DFollow::MoveInside(const glm::vec3& current, const glm::vec3& lo, const glm::vec3& hi) const {
    // Without a map the limits may still be zero, and clamping to them would pin the camera to the
    // origin.
    if (!engine::IsAlive(boundsMap)) return current;
    return ClampXY(current, lo, hi);
}

void Camera2DFollow::SetTarget(engine::GameObject* newTarget) {
    target = newTarget;
    // Keeps the present gap to the target, so the camera does not jump when following begins.
    if (engine::IsAlive(target)) offset = transform()->Position() - target->transform()->Position();
    isActive = true;
}

void Camera2DFollow::SetTargetPos(const glm::vec3& position) {
    targetPos = position;
    isActive = true;
}

void Camera2DFollow::ClearTarget() {
    target = nullptr;
    isActive = false;
}

void Camera2DFollow::LateUpdate() {
    if (!isActive) return;
    // A live target overrides a position given by SetTargetPos. Once the target is gone, the
    // camera goes on to the last position seen.
    if (engine::IsAlive(target)) targetPos = target->transform()->Position();
    glm::vec3 current = transform()->Position();
    glm::vec3 desired{targetPos.x + offset.x, targetPos.y + offset.y, current.z};
    desired = MoveInside(desired, min, max);
    // At Smooth 0.5 and a frame of 1/60 s the step is about 0.008 of the way.
    glm::vec3 next = SlerpPositions(current, desired, engine::Time::DeltaTime() * Smooth);
    // The arc of the interpolation leaves the camera's plane; a 2D follow keeps its depth.
    next.z = current.z;
    transform()->SetPosition(next);
}

}  // namespace Framework::CameraInput
