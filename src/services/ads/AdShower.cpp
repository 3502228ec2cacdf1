/*
 * Counts finished level loads down to the next interstitial and answers a win or a loss with a
 * banner. Start injects the controllers and subscribes to their events, and the handlers then
 * drive the ad service. OnDestroy unsubscribes and, if asked, leaves the countdown in engine state
 * for the next scene's shower.
 */
#include "services/ads/AdShower.h"

#include "engine/core/Engine.h"
#include "engine/di/Inject.h"

namespace Framework::Services::Ads {

void AdShower::Start() {
    engine::di::Inject(this);
    adShowPeriod = defAdShowPeriod;
    // kept is false until a shower has been destroyed with the option on, so the first scene uses
    // its own period.
    if (keepCadenceAcrossScenes && KeptCadence().kept) {
        adShowPeriod = KeptCadence().adShowPeriod;
        defAdShowPeriod = KeptCadence().defAdShowPeriod;
    }
    if (engine::IsAlive(baseAdSystem)) baseAdSystem->SetupAudioSystem(soundAudio, musicAudio);
    if (engine::IsAlive(gameLevelController)) {
        loadHandle = gameLevelController->OnLoadFinished().Add(this, &AdShower::GameLevelController_OnLoadFinished);
        // Remembered apart from the injected pointer so that OnDestroy removes the handle from the
        // object it was added to.
        subscribedLevels = gameLevelController;
    }
    if (engine::IsAlive(gameWinController)) {
        winHandle = gameWinController->OnGameWin.Add(this, &AdShower::GameWinController_OnGameWin);
        subscribedWin = gameWinController;
    }
    if (engine::IsAlive(gameLooseController)) {
        looseHandle = gameLooseController->OnLoose.Add(this, &AdShower::GameLooseController_OnLoose);
        subscribedLoose = gameLooseController;
    }
}

// The engine's, not the process's: another engine (a test's, a second game) starts afresh.
AdShower::Cadence& AdShower::KeptCadence() { return engine::Engine::Current().State<Cadence>(); }

void AdShower::OnDestroy() {
    if (keepCadenceAcrossScenes) KeptCadence() = {true, adShowPeriod, defAdShowPeriod};
    if (engine::IsAlive(subscribedLevels)) subscribedLevels->OnLoadFinished().Remove(loadHandle);
    if (engine::IsAlive(subscribedWin)) subscribedWin->OnGameWin.Remove(winHandle);
    if (engine::IsAlive(subscribedLoose)) subscribedLoose->OnLoose.Remove(looseHandle);
    subscribedLevels = nullptr;
    subscribedWin = nullptr;
    subscribedLoose = nullptr;
}

void AdShower::GameWinController_OnGameWin() {
    if (engine::IsAlive(baseAdSystem)) baseAdSystem->ShowBanner();
}

void AdShower::GameLooseController_OnLoose() {
    if (engine::IsAlive(baseAdSystem)) baseAdSystem->ShowBanner();
}

void AdShower::GameLevelController_OnLoadFinished() {
    if (!engine::IsAlive(baseAdSystem)) return;
    baseAdSystem->HideBanner();
    // With a period of 2 the count goes 2, 1, 0: the first load returns below, the second resets
    // it to 2 and shows an interstitial.
    --adShowPeriod;
    if (adShowPeriod > 0) return;
    adShowPeriod = defAdShowPeriod;
    // Takes effect at the next reset, not at the one just made.
    if (engine::IsAlive(gameLevelController) && gameLevelController->CurrentLevel() > FREQUENT_ADS_AFTER_LEVEL) defAdShowPeriod = 1;
    baseAdSystem->ShowInterstetial([](bool) {});
}

}  // namespace Framework::Services::Ads
