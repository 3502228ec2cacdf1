#pragma once
// Moves its element from the place of one UI rectangle to another shortly after it is enabled.
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace engine {
class RectTransform;
}

namespace Framework::UI {

class UIMoveAnimDoTween : public engine::Component {
public:
    float animTime = 1.f;
    float playDelay = 0.1f;
    engine::Ease animEaseEffect = engine::Ease::Unset;
    engine::RectTransform* startPoint = nullptr;
    engine::RectTransform* endPoint = nullptr;

    void OnEnable() override;
    // Run by the timed call OnEnable schedules; a disable does not cancel it.
    void PlayAnim();
};

}  // namespace Framework::UI
