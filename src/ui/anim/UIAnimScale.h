#pragma once
// Scales its own transform uniformly: rests at `enableScale`, then `startScale` to `endScale`.
#include "engine/tween/Ease.h"
#include "ui/anim/UIAnimBase.h"

namespace engine {
class Transform;
}

namespace Framework::UI {

class UIAnimScale : public UIAnimBase {
public:
    engine::Transform* trans = nullptr;
    float enableScale = 0.f;
    float startScale = 0.f;
    float endScale = 1.f;
    engine::Ease animEndEase = engine::Ease::Unset;
    float easeOvershoot = 1.f;

    void InitAnimComponents() override;
    void EnableAnim() override;
    void PreAnim() override;
    void StartAnim() override;
};

}  // namespace Framework::UI
