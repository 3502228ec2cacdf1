#pragma once
// Base of the appear-on-enable animations: the element rests at its enable value while it waits
// `delayToStartAnim` seconds, then jumps to the start value and tweens to the end value.
// A disable before the delay has passed cancels the animation and shows the resting value again.
#include "engine/core/Component.h"

namespace Framework::UI {

class UIAnimBase : public engine::Component {
public:
    float delayToStartAnim = 0.f;
    float animTime = 1.f;
    bool isInit = false;

    virtual void InitAnimComponents();
    virtual void EnableAnim() = 0;
    virtual void PreAnim() = 0;
    virtual void StartAnim() = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Run only by the timed call that OnEnable schedules.
    void Launch();
};

}  // namespace Framework::UI
