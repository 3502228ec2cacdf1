/*
 * Describes the screen components to the engine's component registry, so that their fields,
 * notifications and methods can be reached by name. Each chain starts with the type's own name and
 * then binds strings to member pointers. Members left out of a chain, such as the injected level
 * controllers, are not reachable by these names.
 */
#include "ui/screens/ScreenComponents.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BaseFloatValueView.h"
#include "ui/screens/GameLooseView.h"
#include "ui/screens/GamePanelView.h"
#include "ui/screens/GameWinView.h"
#include "ui/screens/LevelNumberShowerView.h"
#include "ui/screens/LevelProgressBadgesView.h"
#include "ui/screens/MenuView.h"
#include "ui/screens/ResumeRewardView.h"
#include "ui/screens/TestPanelUI.h"

namespace Framework::UI {

// The strings are separate from the C++ identifiers: renaming a member in code leaves its string
// as it was, and data that uses a string stops matching if that string is changed.
void RegisterScreenComponents() {
    // Taken by reference, so the entries land in the registry that Get returns and not in a copy.
    auto& r = engine::ComponentRegistry::Get();
    // Both methods take no arguments and only switch the visual; the click handler is attached in
    // Start.
    r.Register<MenuView>("MenuView")
        .Field("visual", &MenuView::visual)
        .Field("playBtn", &MenuView::playBtn)
        .Notification("PlayBtnClickedAction", &MenuView::PlayBtnClickedAction)
        .Method("Show", &MenuView::Show)
        .Method("Close", &MenuView::Close);
    r.Register<GamePanelView>("GamePanelView")
        .Field("visual", &GamePanelView::visual)
        .Method("Show", &GamePanelView::Show)
        .Method("Hide", &GamePanelView::Hide);
    // ShowLevelCompletedText is not registered: it needs a level number, while the methods listed
    // here take no arguments.
    r.Register<GameWinView>("GameWinView")
        .Field("nextBtn", &GameWinView::nextBtn)
        .Field("restartBtn", &GameWinView::restartBtn)
        .Field("levelTxt", &GameWinView::levelTxt)
        .Field("preWinState", &GameWinView::preWinState)
        .Field("winState", &GameWinView::winState)
        .Field("visual", &GameWinView::visual)
        .Field("forceNextLevelMode", &GameWinView::forceNextLevelMode)
        .Notification("NextBtnClickAction", &GameWinView::NextBtnClickAction)
        .Notification("RestartBtnClickAction", &GameWinView::RestartBtnClickAction)
        .Method("ShowPreWinState", &GameWinView::ShowPreWinState)
        .Method("ShowWinState", &GameWinView::ShowWinState)
        .Method("Hide", &GameWinView::Hide);
    r.Register<GameLooseView>("GameLooseView")
        .Field("visual1", &GameLooseView::visual1)
        .Field("visual2", &GameLooseView::visual2)
        .Field("restartBtn", &GameLooseView::restartBtn)
        .Field("forceRestartMode", &GameLooseView::forceRestartMode)
        .Notification("RestartBtnClickedAction", &GameLooseView::RestartBtnClickedAction)
        .Method("Show1State", &GameLooseView::Show1State)
        .Method("Show2State", &GameLooseView::Show2State)
        .Method("Hide", &GameLooseView::Hide);
    // UpdateWaitTimeProgressView takes a progress value and is left to callers in code.
    r.Register<ResumeRewardView>("ResumeRewardView")
        .Field("resumeBtn", &ResumeRewardView::resumeBtn)
        .Field("baseFloatValueView", &ResumeRewardView::baseFloatValueView)
        .Notification("ResumeBtnClickedAction", &ResumeRewardView::ResumeBtnClickedAction)
        .Method("Show", &ResumeRewardView::Show)
        .Method("Hide", &ResumeRewardView::Hide);
    // The controller is filled by injection in Start, so it has no entry here.
    r.Register<LevelNumberShowerView>("LevelNumberShowerView")
        .Field("visual", &LevelNumberShowerView::visual)
        .Field("levelTxt", &LevelNumberShowerView::levelTxt)
        .Field("showTimeInSec", &LevelNumberShowerView::showTimeInSec, 0, 1e6)
        .Method("Show", &LevelNumberShowerView::Show);
    // panelIsActivated has no entry because Start works it out from the panel object. The three
    // methods are the button handlers.
    r.Register<TestPanelUI>("TestPanelUI")
        .Field("levelTxt", &TestPanelUI::levelTxt)
        .Field("panelObject", &TestPanelUI::panelObject)
        .Method("SecretButtonClicked", &TestPanelUI::SecretButtonClicked)
        .Method("LoadPrevLevelBtnClicked", &TestPanelUI::LoadPrevLevelBtnClicked)
        .Method("LoadNextLevelBtnClicked", &TestPanelUI::LoadNextLevelBtnClicked);
    // Show can also be called by name to refresh both badges between loads.
    r.Register<LevelProgressBadgesView>("LevelProgressBadgesView")
        .Field("currentLevelTxt", &LevelProgressBadgesView::currentLevelTxt)
        .Field("nextLevelTxt", &LevelProgressBadgesView::nextLevelTxt)
        .Method("Show", &LevelProgressBadgesView::Show);
}

}  // namespace Framework::UI
