#pragma once
// The in-game panel. Nothing in the game shows or hides it; its visual is what the scene shows.
#include "engine/core/Component.h"
#include "engine/di/Injections.h"
#include "services/flow/LevelControllerBase.h"
#include "ui/screens/ScreenButtons.h"

namespace Framework::UI {

class GamePanelView : public engine::Component {
public:
    engine::GameObject* visual = nullptr;
    LevelControllerBase* gameLevelController = nullptr;  // injected

    static void DeclareInjections(engine::di::Injections<GamePanelView>& in) {
        in.Field(&GamePanelView::gameLevelController);
    }

    void Start() override;
    void Show() { SetShown(visual, true); }
    void Hide() { SetShown(visual, false); }
};

}  // namespace Framework::UI
