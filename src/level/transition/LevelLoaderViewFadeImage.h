#pragma once
// Fades a full-screen image in over the closing and out over the opening.
#include "level/transition/LevelLoaderViewBase.h"

namespace engine {
class Image;
}

namespace Framework {

class LevelLoaderViewFadeImage : public LevelLoaderViewBase {
public:
    engine::Image* loadingImage = nullptr;

    void LaunchStartLoadingAnim() override;
    void FinishStartLoadingAnim() override;
    void LaunchEndLoadingAnim() override;
};

}  // namespace Framework
