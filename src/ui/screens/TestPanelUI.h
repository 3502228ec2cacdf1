#pragma once
// A debug panel for jumping between levels; a hidden button opens and closes it. It shows the
// number of the template actually loaded, which differs from the shown level once levels repeat.
#include "engine/core/Component.h"
#include "engine/di/Injections.h"
#include "services/flow/LevelControllerBase.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Framework::UI {

class TestPanelUI : public engine::Component {
public:
    engine::Text* levelTxt = nullptr;
    engine::GameObject* panelObject = nullptr;
    LevelControllerBase* gameLevelController = nullptr;  // injected
    bool panelIsActivated = false;

    static void DeclareInjections(engine::di::Injections<TestPanelUI>& in) {
        in.Field(&TestPanelUI::gameLevelController);
    }

    void Start() override;
    void OnDestroy() override;
    void SecretButtonClicked();
    void LoadPrevLevelBtnClicked();
    void LoadNextLevelBtnClicked();

private:
    void GameLevelController_OnLoadFinished();
    LevelControllerBase* subscribed = nullptr;
};

}  // namespace Framework::UI
