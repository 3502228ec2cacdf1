/*
 * Derives one of four looks from the interactable state and two pointer flags, and fades the
 * target graphic's tint toward it. Pointer events only set a flag and call Transition, which picks
 * the target colour and starts a fade; Update advances that fade. Update also calls Transition
 * itself, so a state change that comes without an event is still noticed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void Selectable::Awake() {
    EnsureRectTransform(gameObject());
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() { Transition(true); }

void Selectable::OnDisable() {
    // Cleared so that a control enabled again does not start out pressed or highlighted.
    pointerInside = pointerDown = false;
    fading = false;
    if (IsAlive(targetGraphic) && transition == SelectableTransition::ColorTint) targetGraphic->SetTint(Color::White());
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    // A held pointer that slides off shows Normal, and Pressed again once it returns.
    if (pointerDown && pointerInside) return State::Pressed;
    if (pointerInside) return State::Highlighted;
    return State::Normal;
}

Color Selectable::StateColor(State state) const {
    Color c = state == State::Disabled ? disabledColor
              : state == State::Pressed ? pressedColor
              : state == State::Highlighted ? highlightedColor
                                            : normalColor;
    float m = colorMultiplier;
    // Capped at 1 per channel, alpha included: 0.78 with a multiplier of 2 gives 1, not 1.56.
    return {std::min(c.r * m, 1.f), std::min(c.g * m, 1.f), std::min(c.b * m, 1.f), std::min(c.a * m, 1.f)};
}

void Selectable::Transition(bool instant) {
    if (transition != SelectableTransition::ColorTint) return;
    // The graphic may have been added after the control.
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
    if (!IsAlive(targetGraphic)) return;
    Color target = StateColor(CurrentState());
    if (instant || fadeDuration <= 0.f) {
        fading = false;
        tintTo = target;
        targetGraphic->SetTint(target);
        return;
    }
    // Update comes through here with an unchanged target; without this return the fade would
    // restart each time and not finish.
    if (target == tintTo && (fading || targetGraphic->Tint() == target)) return;
    // Starts from the tint on show, so a fade interrupted at 0.89 turns back from there without a
    // jump.
    tintFrom = targetGraphic->Tint();
    tintTo = target;
    fadeElapsed = 0.f;
    fading = true;
}

void Selectable::Update() {
    // The interactable flag and the canvas groups may change at any time.
    Transition(false);
    if (!fading || !IsAlive(targetGraphic)) return;
    fadeElapsed += Time::UnscaledDeltaTime();
    float t = std::clamp(fadeElapsed / fadeDuration, 0.f, 1.f);
    targetGraphic->SetTint(Color::Lerp(tintFrom, tintTo, t));
    if (t >= 1.f) fading = false;
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown = true;
    Transition(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown = false;
    Transition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
    Transition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside = false;
    Transition(false);
}

}  // namespace engine
