#include "combat/track/GameCamera.h"

#include "engine/core/GameObject.h"

void GameCamera::Start() {
    if (!engine::IsAlive(playerTransform)) return;
    offset = transform()->Position() - playerTransform->transform()->Position();
    hasOffset = true;
}

// Late in the frame, so the camera follows where physics and input left the player this frame.
void GameCamera::LateUpdate() {
    if (!hasOffset || !engine::IsAlive(playerTransform)) return;
    transform()->SetPosition(playerTransform->transform()->Position() + offset);
}
