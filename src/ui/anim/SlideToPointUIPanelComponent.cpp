/*
 * Slides a panel between the place it has in the scene, captured by Start, and the anchored
 * position of targetPoint.
 */
#include "ui/anim/SlideToPointUIPanelComponent.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Framework::UI {

void SlideToPointUIPanelComponent::Start() {
    rectTransform = gameObject()->GetComponent<engine::RectTransform>();
    if (!rectTransform) return;
    glm::vec2 at = rectTransform->AnchoredPosition();
    defPos = {at.x, at.y, 0.f};
    isOpened = false;
    // The panel is already at defPos, so this tween shows no movement.
    MovePanel(defPos, closeSpeed, closeEase);
}

void SlideToPointUIPanelComponent::OpenPanel() {
    isOpened = true;
    if (!engine::IsAlive(targetPoint)) return;
    // Read at each opening, so a target that has moved since is followed. The coordinates are used
    // as they are, with no conversion between different parents or anchors.
    glm::vec2 to = targetPoint->AnchoredPosition();
    MovePanel({to.x, to.y, 0.f}, openSpeed, openEase);
}

void SlideToPointUIPanelComponent::ClosePanel() {
    isOpened = false;
    MovePanel(defPos, closeSpeed, closeEase);
}

void SlideToPointUIPanelComponent::SwitchState() {
    if (!isOpened)
        OpenPanel();
    else
        ClosePanel();
}

void SlideToPointUIPanelComponent::MovePanel(const glm::vec3& pos, float speed, engine::Ease ease) {
    if (!rectTransform) return;
    engine::Tweens::AnchorPos(rectTransform, glm::vec2(pos.x, pos.y), speed).SetSnapping(false).SetEase(ease);
}

}  // namespace Framework::UI
