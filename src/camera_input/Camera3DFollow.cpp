/*
 * Follows a target in all three axes by moving a share of the remaining way in LateUpdate, with no
 * smoothing state of its own besides the offset.
 */
#include "camera_input/Camera3DFollow.h"

#include "camera_input/CameraMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Framework::CameraInput {

void Camera3DFollow::SetTarget(engine::GameObject* newTarget) {
    target = newTarget;
    // Records the gap at this moment, so the camera should already stand where it is meant to view
    // the target from.
    if (engine::IsAlive(target)) offset = transform()->Position() - target->transform()->Position();
}

void Camera3DFollow::LateUpdate() {
    if (!engine::IsAlive(target)) return;
    // A fraction per frame, whatever the frame's length.
    glm::vec3 goal = target->transform()->Position() + offset;
    transform()->SetPosition(SlerpPositions(transform()->Position(), goal, Smooth));
}

}  // namespace Framework::CameraInput
