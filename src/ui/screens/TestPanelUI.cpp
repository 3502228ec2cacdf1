/*
 * Runs the level-jump panel: its button handlers toggle the panel or ask the level controller for
 * a neighbouring level, and the finished load then updates the number. The text therefore stays as
 * it was until the first load finishes after Start.
 */
#include "ui/screens/TestPanelUI.h"

#include "engine/core/GameObject.h"
#include "engine/di/Inject.h"
#include "engine/ui/Text.h"
#include "services/flow/LevelControllerBase.h"

namespace Framework::UI {

void TestPanelUI::Start() {
    engine::di::Inject(this);
    // The flag begins with the panel's actual state, so the first press closes a panel that is
    // showing and opens one that is not.
    panelIsActivated = engine::IsAlive(panelObject) && panelObject->ActiveInHierarchy();
    if (engine::IsAlive(gameLevelController)) {
        gameLevelController->OnLoadFinished().Add(this, &TestPanelUI::GameLevelController_OnLoadFinished);
        subscribed = gameLevelController;
    }
}

void TestPanelUI::OnDestroy() {
    if (engine::IsAlive(subscribed))
        subscribed->OnLoadFinished().Remove(this, &TestPanelUI::GameLevelController_OnLoadFinished);
}

void TestPanelUI::GameLevelController_OnLoadFinished() {
    if (engine::IsAlive(levelTxt) && engine::IsAlive(gameLevelController))
        levelTxt->SetText(std::to_string(gameLevelController->PrefabLevelNumber()));
}

void TestPanelUI::SecretButtonClicked() {
    if (!engine::IsAlive(panelObject)) return;
    // The flag, not the object, decides the next state; switching the panel elsewhere leaves the
    // flag behind.
    panelIsActivated = !panelIsActivated;
    panelObject->SetActive(panelIsActivated);
}

void TestPanelUI::LoadPrevLevelBtnClicked() {
    if (engine::IsAlive(gameLevelController)) gameLevelController->LoadPrevLevel(LevelLoaderVisualType::NONE, true);
}

void TestPanelUI::LoadNextLevelBtnClicked() {
    if (engine::IsAlive(gameLevelController)) gameLevelController->LoadNextLevel(LevelLoaderVisualType::NONE, true);
}

}  // namespace Framework::UI
