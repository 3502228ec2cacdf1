#pragma once
// Fades the canvas group of its own object: rests at `enableAlpha`, then `startAlpha` to `endAlpha`.
#include "ui/anim/UIAnimBase.h"

namespace engine {
class CanvasGroup;
}

namespace Framework::UI {

class UIAnimCanvasGroupAlpha : public UIAnimBase {
public:
    engine::CanvasGroup* trans = nullptr;
    float enableAlpha = 0.f;
    float startAlpha = 1.f;
    float endAlpha = 0.f;

    void InitAnimComponents() override;
    void EnableAnim() override;
    void PreAnim() override;
    void StartAnim() override;
};

}  // namespace Framework::UI
