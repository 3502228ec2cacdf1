#pragma once
// Defaults a new tween takes from the tween package.
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

struct TweenSettings {
    Ease defaultEase = Ease::OutQuad;
    float defaultEaseOvershoot = DEFAULT_EASE_OVERSHOOT;
    LoopType defaultLoopType = LoopType::Restart;
    bool defaultIgnoreTimeScale = false;
};

}  // namespace engine
