#pragma once
// Composition root of the game scene. Each service, controller and view of the scene gets its row
// here once its type exists. The level play manager and the slow-motion effect are bound to the
// ones placed in this scene, so the shooter and the manager share them instead of getting fresh
// copies with construction defaults.
#include "frame/context/BaseMainContext.h"

class SoundAudioSystem;
class MusicAudioSystem;

namespace Framework {
class GameLevelController;
class LevelStarter;
}  // namespace Framework

namespace Framework::UI {
class MenuView;
class GamePanelView;
class GameWinView;
class GameLooseView;
class ResumeRewardView;
}  // namespace Framework::UI

namespace Framework::Contexts {

class GameSceneContext : public BaseMainContext {
public:
    ::SoundAudioSystem* soundAudioSystem = nullptr;
    ::MusicAudioSystem* musicAudioSystem = nullptr;
    GameLevelController* gameLevelController = nullptr;
    UI::MenuView* menuView = nullptr;
    UI::GamePanelView* gamePanelView = nullptr;
    UI::GameWinView* gameWinView = nullptr;
    UI::GameLooseView* gameLooseView = nullptr;
    LevelStarter* levelStarter = nullptr;
    // The loss screen's resume offer supplies the view its controller asks for.
    UI::ResumeRewardView* resumeRewardView = nullptr;

protected:
    void BindComponents() override {}
    void BindView() override;
    void BindManagers() override;
    void BindModels() override {}
    void BindControllers() override;
    void BindCommands() override {}

private:
    bool HoldsLevelFlow() const;
};

}  // namespace Framework::Contexts
