#pragma once
// Easing curves of the tween package. The numbering is the one authoring tools use for these
// curves, so scene data can store an ease as an integer (register such fields with the range
// 0..EASE_LAST).
#include <cstdint>

namespace engine {

enum class Ease : int32_t {
    Unset = 0,  // the tween package's default ease
    Linear = 1,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr int32_t EASE_LAST = static_cast<int32_t>(Ease::InOutBounce);
// Overshoot of the back eases and amplitude of the elastic ones when none is given.
inline constexpr float DEFAULT_EASE_OVERSHOOT = 1.70158f;

// Eased progress for t in [0, 1]. `overshootOrAmplitude` is the overshoot of the back eases and
// the amplitude of the elastic ones; `period` is the elastic period (0 picks the usual one).
// Every ease maps 0 to 0 and 1 to 1. Unset and unknown values ease linearly.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = DEFAULT_EASE_OVERSHOOT, float period = 0);

}  // namespace engine
