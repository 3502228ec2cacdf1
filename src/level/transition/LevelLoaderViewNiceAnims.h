#pragma once
// Three animated parts: one before the level goes, one while it is replaced, one as it returns.
#include "level/transition/LevelLoaderViewBase.h"

namespace Framework {

class LevelLoaderViewNiceAnims : public LevelLoaderViewBase {
public:
    engine::GameObject* visual = nullptr;  // not used by the operations
    engine::GameObject* PreStartLoadingAnim = nullptr;
    engine::GameObject* loadingInProcess = nullptr;
    engine::GameObject* EndLoadingAnim = nullptr;

    void Activate() override;
    void LaunchStartLoadingAnim() override;
    void FinishStartLoadingAnim() override;
    void LaunchEndLoadingAnim() override;
    void FinishEndLoadingAnim() override;
};

}  // namespace Framework
