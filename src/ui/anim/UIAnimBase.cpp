#include "ui/anim/UIAnimBase.h"

namespace Framework::UI {

void UIAnimBase::InitAnimComponents() { isInit = true; }

void UIAnimBase::Awake() { InitAnimComponents(); }

void UIAnimBase::OnEnable() {
    InitAnimComponents();
    EnableAnim();
    CancelInvoke("Launch");
    Invoke("Launch", delayToStartAnim);
}

void UIAnimBase::OnDisable() {
    CancelInvoke("Launch");
    EnableAnim();
}

void UIAnimBase::Launch() {
    // The zero-length tween is made first, so the end tween starts from the start value.
    PreAnim();
    StartAnim();
}

}  // namespace Framework::UI
