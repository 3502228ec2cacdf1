/*
 * Slides a panel by tweening its anchored position between the place it has in the scene and a
 * mirrored one. Start must run first, since it captures the open place and the rectangle that the
 * moves need.
 */
#include "ui/anim/SlideOutUIPanelComponent.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Framework::UI {

void SlideOutUIPanelComponent::Start() {
    rectTransform = gameObject()->GetComponent<engine::RectTransform>();
    if (!rectTransform) return;
    glm::vec2 at = rectTransform->AnchoredPosition();
    defPos = {at.x, at.y, 0.f};
    // Places the panel without a tween, at the open place if isOpened is already set.
    FastClose();
}

glm::vec3 SlideOutUIPanelComponent::HiddenPosition() const {
    // With defPos (300, 40) and only horizontalSide set, the result is (-300, 40).
    return {horizontalSide ? -defPos.x : defPos.x, verticalSide ? -defPos.y : defPos.y, defPos.z};
}

glm::vec3 SlideOutUIPanelComponent::getPosVecor() const { return isOpened ? defPos : HiddenPosition(); }

void SlideOutUIPanelComponent::FastClose() {
    if (!rectTransform) return;
    glm::vec3 pos = getPosVecor();
    rectTransform->SetAnchoredPosition({pos.x, pos.y});
}

void SlideOutUIPanelComponent::OpenPanel() {
    // The flag changes before the slide ends, so a SwitchState during it picks the other
    // direction.
    isOpened = true;
    MovePanel(defPos, openSpeed, openEase);
}

void SlideOutUIPanelComponent::ClosePanel() {
    isOpened = false;
    MovePanel(HiddenPosition(), closeSpeed, closeEase);
}

void SlideOutUIPanelComponent::SwitchState() {
    if (isOpened)
        ClosePanel();
    else
        OpenPanel();
}

void SlideOutUIPanelComponent::MovePanel(const glm::vec3& pos, float speed, engine::Ease ease) {
    if (!rectTransform) return;
    engine::Tweens::AnchorPos(rectTransform, glm::vec2(pos.x, pos.y), speed).SetSnapping(false).SetEase(ease);
}

}  // namespace Framework::UI
