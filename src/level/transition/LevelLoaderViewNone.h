#pragma once
// No animation: the visual covers the level while it is replaced and goes as the opening starts.
#include "level/transition/LevelLoaderViewBase.h"

namespace Framework {

class LevelLoaderViewNone : public LevelLoaderViewBase {
public:
    void Activate() override;
    void LaunchEndLoadingAnim() override;
};

}  // namespace Framework
