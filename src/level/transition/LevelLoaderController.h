#pragma once
// Runs the transition view chosen by a LevelLoaderVisualType and tells the level controller when
// its closing animation has ended (the level may be replaced) and when its opening has ended.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "services/flow/LevelLoaderVisualType.h"

namespace Framework {

class LevelLoaderViewBase;
class LevelLoaderViewNone;
class LevelLoaderViewFadeImage;
class LevelLoaderViewNiceAnims;
class LevelLoaderScaledHole;

class LevelLoaderController : public engine::Component {
public:
    LevelLoaderViewBase* currentLevelLoader = nullptr;
    LevelLoaderViewNone* levelLoaderViewNone = nullptr;
    LevelLoaderViewFadeImage* levelLoaderViewFadeImage = nullptr;
    LevelLoaderViewNiceAnims* levelLoaderViewNiceAnims = nullptr;
    LevelLoaderScaledHole* levelLoaderScaledHole = nullptr;
    engine::Notification<> LevelStartLoadingAnimEndAction;
    engine::Notification<> LevelEndLoadingAnimEndAction;

    // Selects the view and starts its closing animation; false (nothing starts) when the type
    // selects no view.
    bool LaunchLoadingStartAnim(LevelLoaderVisualType visualType);
    void LaunchLoadingEndAnim();
    bool SetLevelLoaderType(LevelLoaderVisualType visualType);
    // The view for a type, or nullptr for a value outside 1..4.
    LevelLoaderViewBase* GetLoaderType(LevelLoaderVisualType visualType) const;

    void OnDestroy() override;

private:
    void LevelLoaderView_LevelStartLoadingAnimEndAction();
    void LevelLoaderView_LevelEndLoadingAnimEndAction();
    void Unsubscribe();

    LevelLoaderViewBase* subscribedView = nullptr;
};

}  // namespace Framework
