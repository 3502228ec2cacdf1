/*
 * Fills the component registry with the level flow's types. Entries tie text names to pointers to
 * fields, notifications and methods, and some fields also carry a lowest and a highest value. One
 * public function runs three helpers, for transitions, controllers and rewards, which share the
 * BIG bound. The names are what scene data binds to, so renaming a C++ member leaves bindings
 * intact as long as its string stays, while changing a string breaks them.
 */
#include "level/flow/LevelFlowRegistrations.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/flow/GameLevelController.h"
#include "level/flow/GameLooseController.h"
#include "level/flow/GameWinController.h"
#include "level/flow/LevelPrefabLoader.h"
#include "level/flow/LevelStarter.h"
#include "level/flow/MenuController.h"
#include "level/reward/LevelSkipOffer.h"
#include "level/reward/ResumeOffer.h"
#include "level/reward/ResumeRewardController.h"
#include "level/transition/LevelLoaderController.h"
#include "level/transition/LevelLoaderScaledHole.h"
#include "level/transition/LevelLoaderViewFadeImage.h"
#include "level/transition/LevelLoaderViewNiceAnims.h"
#include "level/transition/LevelLoaderViewNone.h"
#include "ui/anim/CountdownEffect.h"
#include "ui/screens/ResumeRewardView.h"

namespace Framework {

namespace {
// Shared upper bound for durations, scales and level numbers. For winstateTimeInSec, a value in
// seconds, it amounts to about 11.6 days.
constexpr double BIG = 1e6;
// Starts after the screens and controllers that listen to it: its first load-started
// notification is raised while it starts, and the menu opens on that one.
constexpr int LEVEL_CONTROLLER_ORDER = 100;

// The base view's entry holds the shared durations, the two animation-end notifications and the
// animation steps. The four concrete views name it as their Base and add nothing but fields.
void RegisterTransitions(engine::ComponentRegistry& r) {
    r.Register<LevelLoaderViewBase>("LevelLoaderViewBase")
        .Field("loaderVisual", &LevelLoaderViewBase::loaderVisual)
        .Field("loadingStartAnimDuration", &LevelLoaderViewBase::loadingStartAnimDuration, 0, BIG)
        .Field("loadingEndAnimDuration", &LevelLoaderViewBase::loadingEndAnimDuration, 0, BIG)
        .Notification("LevelStartLoadingAnimEndAction", &LevelLoaderViewBase::LevelStartLoadingAnimEndAction)
        .Notification("LevelEndLoadingAnimEndAction", &LevelLoaderViewBase::LevelEndLoadingAnimEndAction)
        .Method("Activate", &LevelLoaderViewBase::Activate)
        .Method("LaunchStartLoadingAnim", &LevelLoaderViewBase::LaunchStartLoadingAnim)
        .Method("FinishStartLoadingAnim", &LevelLoaderViewBase::FinishStartLoadingAnim)
        .Method("LaunchEndLoadingAnim", &LevelLoaderViewBase::LaunchEndLoadingAnim)
        .Method("FinishEndLoadingAnim", &LevelLoaderViewBase::FinishEndLoadingAnim);
    // Brings no entries of its own, so everything reachable by name on this view comes from the
    // base entry.
    r.Register<LevelLoaderViewNone>("LevelLoaderViewNone").Base<LevelLoaderViewBase>();
    r.Register<LevelLoaderViewFadeImage>("LevelLoaderViewFadeImage")
        .Base<LevelLoaderViewBase>()
        .Field("loadingImage", &LevelLoaderViewFadeImage::loadingImage);
    r.Register<LevelLoaderViewNiceAnims>("LevelLoaderViewNiceAnims")
        .Base<LevelLoaderViewBase>()
        .Field("visual", &LevelLoaderViewNiceAnims::visual)
        .Field("PreStartLoadingAnim", &LevelLoaderViewNiceAnims::PreStartLoadingAnim)
        .Field("loadingInProcess", &LevelLoaderViewNiceAnims::loadingInProcess)
        .Field("EndLoadingAnim", &LevelLoaderViewNiceAnims::EndLoadingAnim);
    // Both scales may be 0, which shrinks the object to nothing, but the lower bound rules out
    // negative, mirrored scales.
    r.Register<LevelLoaderScaledHole>("LevelLoaderScaledHole")
        .Base<LevelLoaderViewBase>()
        .Field("scaledObj", &LevelLoaderScaledHole::scaledObj)
        .Field("openAnimEase", &LevelLoaderScaledHole::openAnimEase)
        .Field("closeAnimEase", &LevelLoaderScaledHole::closeAnimEase)
        .Field("openScale", &LevelLoaderScaledHole::openScale, 0, BIG)
        .Field("closeScale", &LevelLoaderScaledHole::closeScale, 0, BIG);
    // Not a view itself: it has no Base and keeps one field for each of the four view kinds. Its
    // two notifications share their names with those of the views but are separate members, so a
    // binding has to target the right component.
    r.Register<LevelLoaderController>("LevelLoaderController")
        .Field("levelLoaderViewNone", &LevelLoaderController::levelLoaderViewNone)
        .Field("levelLoaderViewFadeImage", &LevelLoaderController::levelLoaderViewFadeImage)
        .Field("levelLoaderViewNiceAnims", &LevelLoaderController::levelLoaderViewNiceAnims)
        .Field("levelLoaderScaledHole", &LevelLoaderController::levelLoaderScaledHole)
        .Notification("LevelStartLoadingAnimEndAction", &LevelLoaderController::LevelStartLoadingAnimEndAction)
        .Notification("LevelEndLoadingAnimEndAction", &LevelLoaderController::LevelEndLoadingAnimEndAction)
        .Method("LaunchLoadingEndAnim", &LevelLoaderController::LaunchLoadingEndAnim);
}

// The menu, start and win controllers receive their view and level controller through
// DeclareInjections. Those pointers are therefore absent from the fields below and cannot be set
// by name.
void RegisterControllers(engine::ComponentRegistry& r) {
    // MenuController and LevelStarter subscribe in their own Start, so they must run before this
    // one. If the menu subscribed late, it would miss the first load start and stay closed until
    // the next load. Note that the text name LoadNextLevel leads to LoadNextLevelDefault, not to a
    // member of the same name.
    r.Register<GameLevelController>("GameLevelController")
        .Order(LEVEL_CONTROLLER_ORDER)
        .Field("maxLevel", &GameLevelController::maxLevel, 1, BIG)
        .Field("levelLoaderController", &GameLevelController::levelLoaderController)
        .Field("minAfterMaxLevel", &GameLevelController::minAfterMaxLevel, 1, BIG)
        .Field("maxAfterMaxLevel", &GameLevelController::maxAfterMaxLevel, 1, BIG)
        .Field("notRepeatLevels", &GameLevelController::notRepeatLevels)
        .Field("randomLevelSeed", &GameLevelController::randomLevelSeed)
        .Notification("onLevelLoadFinished", &GameLevelController::onLevelLoadFinished)
        .Notification("onLevelLoadStarted", &GameLevelController::onLevelLoadStarted)
        .Notification("onLevelRestarted", &GameLevelController::onLevelRestarted)
        .Method("Restart", &GameLevelController::Restart)
        .Method("LoadNextLevel", &GameLevelController::LoadNextLevelDefault)
        .Method("SetCurrentLevel", &GameLevelController::SetCurrentLevel);
    // Only the type is entered. The container name keeps its default unless code changes it, and
    // the load notifications are reached through the ILoader accessors instead of by name.
    r.Register<LevelPrefabLoader>("LevelPrefabLoader");
    // Show and Close are the calls the controller itself makes on the first load and on the play
    // press. Calling Close by name hides the menu without raising PlayBtnClickedAction, so it does
    // not start the level.
    r.Register<MenuController>("MenuController")
        .Notification("PlayBtnClickedAction", &MenuController::PlayBtnClickedAction)
        .Method("Show", &MenuController::Show)
        .Method("Close", &MenuController::Close);
    // StartLevel gives a binding a way to begin without the menu: it raises LevelStarted at once
    // when the level is ready, otherwise the end of the load does.
    r.Register<LevelStarter>("LevelStarter")
        .Notification("LevelStarted", &LevelStarter::LevelStarted)
        .Method("StartLevel", &LevelStarter::StartLevel);
    // OnGameWin is not declared in GameWinController itself; it is inherited through
    // WinControllerBase and entered here under the derived type.
    r.Register<GameWinController>("GameWinController")
        .Field("winstateTimeInSec", &GameWinController::winstateTimeInSec, 0, BIG)
        .Notification("OnGameWin", &GameWinController::OnGameWin)
        .Notification("OnPreWinState", &GameWinController::OnPreWinState)
        .Notification("OnWinState", &GameWinController::OnWinState)
        .Notification("OnWinWindowClosed", &GameWinController::OnWinWindowClosed)
        .Method("WinGame", &GameWinController::WinGame)
        .Method("Close", &GameWinController::Close)
        .Method("ShowWinState", &GameWinController::ShowWinState);
    // The text names copy the spelling of the members, Loose included, and a binding has to use
    // exactly that spelling.
    r.Register<GameLooseController>("GameLooseController")
        .Field("loose2StageTime", &GameLooseController::loose2StageTime, 0, BIG)
        .Notification("OnLoose", &GameLooseController::OnLoose)
        .Method("LooseGame", &GameLooseController::LooseGame)
        .Method("Loose1", &GameLooseController::Loose1)
        .Method("Loose2", &GameLooseController::Loose2);
}

void RegisterRewards(engine::ComponentRegistry& r) {
    // The lower bound is 0.001 and not 0 because ResumeOffer passes this value to its countdown as
    // the running time, which has to be positive.
    r.Register<ResumeRewardController>("ResumeRewardController")
        .Field("defResumeWaitTime", &ResumeRewardController::defResumeWaitTime, 0.001, BIG)
        .Notification("RewardShowedSucces", &ResumeRewardController::RewardShowedSucces)
        .Notification("RewardShowedFailled", &ResumeRewardController::RewardShowedFailled)
        .Notification("OnTimeEnd", &ResumeRewardController::OnTimeEnd)
        .Method("Show", &ResumeRewardController::Show)
        .Method("Hide", &ResumeRewardController::Hide);
    // maxOffers limits how often one ResumeOffer may open. With 0 the first Open raises OnDeclined
    // straight away; with 1 the first can be shown and the second is declined.
    r.Register<ResumeOffer>("ResumeOffer")
        .Field("resumeRewardController", &ResumeOffer::resumeRewardController)
        .Field("resumeRewardView", &ResumeOffer::resumeRewardView)
        .Field("countdown", &ResumeOffer::countdown)
        .Field("gate", &ResumeOffer::gate)
        .Field("maxOffers", &ResumeOffer::maxOffers, 0, 1000)
        .Notification("OnResumed", &ResumeOffer::OnResumed)
        .Notification("OnDeclined", &ResumeOffer::OnDeclined)
        .Method("Open", &ResumeOffer::Open)
        .Method("Decline", &ResumeOffer::Decline);
    // The skip controller is injected, so scene data supplies just the button and whatever listens
    // to OnLevelSkipped.
    r.Register<LevelSkipOffer>("LevelSkipOffer")
        .Field("skipBtn", &LevelSkipOffer::skipBtn)
        .Notification("OnLevelSkipped", &LevelSkipOffer::OnLevelSkipped);
}

}  // namespace

// The helpers are private to this source file, so a new component of the level flow has to be
// added to one of them to be registered through this call.
void RegisterLevelFlowComponents(engine::ComponentRegistry& r) {
    RegisterTransitions(r);
    RegisterControllers(r);
    RegisterRewards(r);
}

}  // namespace Framework
