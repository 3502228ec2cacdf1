#pragma once
// Base of the UI controls (Button, Slider): an interactable flag, combined with the canvas groups
// above, and a colour-tint transition of a target graphic for the normal, highlighted, pressed and
// disabled looks. The tint multiplies the graphic's colour; the colour itself is left as it is.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEnums.h"

namespace engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    // The graphic that shows the state; the first graphic of the object when none is set.
    Graphic* targetGraphic = nullptr;
    Color normalColor{1.f, 1.f, 1.f, 1.f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.f;
    // Seconds of real time for the tint to reach a new state's colour.
    float fadeDuration = 0.1f;

    enum class State { Normal, Highlighted, Pressed, Disabled };

    // Own flag and every canvas group above.
    bool IsInteractable() const;
    State CurrentState() const;
    bool IsPointerInside() const { return pointerInside; }
    bool IsPointerDown() const { return pointerDown; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

private:
    Color StateColor(State state) const;
    // Moves the tint toward the current state's colour; `instant` skips the fade.
    void Transition(bool instant);

    bool pointerInside = false;
    bool pointerDown = false;
    Color tintFrom{1.f, 1.f, 1.f, 1.f};
    Color tintTo{1.f, 1.f, 1.f, 1.f};
    float fadeElapsed = 0.f;
    bool fading = false;
};

}  // namespace engine
