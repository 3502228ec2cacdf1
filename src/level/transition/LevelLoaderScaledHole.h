#pragma once
// A mask whose hole closes over the level and opens again, by scale tweens.
#include "engine/tween/Ease.h"
#include "level/transition/LevelLoaderViewBase.h"

namespace Framework {

class LevelLoaderScaledHole : public LevelLoaderViewBase {
public:
    engine::GameObject* scaledObj = nullptr;
    engine::Ease openAnimEase = engine::Ease::Unset;
    engine::Ease closeAnimEase = engine::Ease::Unset;
    float openScale = 1.f;
    float closeScale = 0.f;

    void Activate() override;
    void LaunchStartLoadingAnim() override;
    void FinishStartLoadingAnim() override;
    void LaunchEndLoadingAnim() override;
    void FinishEndLoadingAnim() override;
};

}  // namespace Framework
