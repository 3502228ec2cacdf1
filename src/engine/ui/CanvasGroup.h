#pragma once
// Fades and locks a UI subtree: its alpha multiplies the colours of every graphic below it, a
// group that is not interactable disables the buttons and sliders below it, and one that does not
// block raycasts lets the pointer through its graphics. Nested groups combine unless a group
// ignores its parents.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha; }
    // Clamped to 0..1.
    void SetAlpha(float value);

    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined effect of the enabled groups on `go` and above it.
    static float GroupAlpha(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);

private:
    friend void RegisterUiComponents();
    float alpha = 1.f;
};

}  // namespace engine
