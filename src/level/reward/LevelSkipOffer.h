#pragma once
// The skip offer of a screen: asks the container for a skip controller, hands it the screen's skip
// button and reports a granted skip as OnLevelSkipped, which scene data binds to whatever else must
// move on (the level play manager's NextLevel in the game scene).
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "engine/core/Object.h"
#include "engine/di/ContextRoot.h"
#include "engine/di/Injections.h"
#include "level/reward/SkipController.h"

namespace engine {
class Button;
}

namespace Framework {

class LevelSkipOffer : public engine::Component {
public:
    engine::Button* skipBtn = nullptr;
    SkipController* skipController = nullptr;  // injected: a new one per offer
    engine::Notification<> OnLevelSkipped;

    static void DeclareInjections(engine::di::Injections<LevelSkipOffer>& in) {
        in.Field(&LevelSkipOffer::skipController);
    }

    void Start() override;
    void OnDestroy() override;

private:
    void SkipController_LevelSkippedAction() { OnLevelSkipped.Raise(); }
    // The controller belongs to the root's container and goes when it is disposed.
    bool ControllerAlive() const;
    engine::WeakRef<engine::di::ContextRoot> owner;
};

}  // namespace Framework
