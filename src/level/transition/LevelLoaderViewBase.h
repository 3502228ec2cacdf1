#pragma once
// A transition view: a closing animation that hides the level before it is replaced and an
// opening one that reveals the new level. Both end from timed calls (scaled time), so their end
// is always reported after the call that started them.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"

namespace engine {
class GameObject;
}

namespace Framework {

class LevelLoaderViewBase : public engine::Component {
public:
    static constexpr float DEFAULT_DURATION = 0.5f;

    engine::Notification<> LevelStartLoadingAnimEndAction;
    engine::Notification<> LevelEndLoadingAnimEndAction;
    engine::GameObject* loaderVisual = nullptr;
    float loadingStartAnimDuration = DEFAULT_DURATION;
    float loadingEndAnimDuration = DEFAULT_DURATION;

    virtual void Activate();
    virtual void LaunchStartLoadingAnim();
    virtual void FinishStartLoadingAnim();
    virtual void LaunchEndLoadingAnim();
    virtual void FinishEndLoadingAnim();

protected:
    static void SetShown(engine::GameObject* go, bool shown);
};

}  // namespace Framework
