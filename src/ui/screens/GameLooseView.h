#pragma once
// The two-stage loss screen: a first state, then a second one (both stay on) with the restart button.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "ui/screens/ScreenButtons.h"

namespace engine {
class GameObject;
}

namespace Framework::UI {

class GameLooseView : public engine::Component {
public:
    engine::GameObject* visual1 = nullptr;
    engine::GameObject* visual2 = nullptr;
    engine::Button* restartBtn = nullptr;
    bool forceRestartMode = false;
    engine::Notification<> RestartBtnClickedAction;

    bool ForceRestartMode() const { return forceRestartMode; }

    void Start() override;
    void OnDestroy() override { restart.Detach(); }
    void Show1State() { SetShown(visual1, true); }
    void Show2State() { SetShown(visual2, true); }
    void Hide() {
        SetShown(visual1, false);
        SetShown(visual2, false);
    }

private:
    ScreenButton restart;
};

}  // namespace Framework::UI
