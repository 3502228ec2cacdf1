#pragma once
// Pulses its element's scale towards `endValue` and back for as long as it is enabled.
#include "engine/core/Component.h"

namespace Framework::UI {

class ScalePulsationDotTween : public engine::Component {
public:
    float endValue = 0.7f;
    float duration = 0.4f;

    void OnEnable() override;
    void OnDisable() override;
    void StartAnimation();
    // Kills every tween of its transform where it stands; the scale stays there.
    void StopAnimation();
};

}  // namespace Framework::UI
