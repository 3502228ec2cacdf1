#pragma once
// Decides when banners and interstitials show: the banner hides on every finished level load and
// shows on a win or a loss; an interstitial follows every defAdShowPeriod-th finished load, and
// every load once one was shown beyond level 5.
#include "engine/core/Component.h"
#include "engine/di/Injections.h"
#include "services/flow/LevelControllerBase.h"
#include "services/flow/LooseControllerBase.h"
#include "services/flow/WinControllerBase.h"
#include "services/ads/BaseAdSystem.h"
#include "services/audio/MusicAudioSystem.h"
#include "services/audio/SoundAudioSystem.h"

namespace Framework::Services::Ads {

class AdShower : public engine::Component {
public:
    static constexpr int DEFAULT_AD_SHOW_PERIOD = 2;
    static constexpr int FREQUENT_ADS_AFTER_LEVEL = 5;

    int adShowPeriod = 0;
    int defAdShowPeriod = DEFAULT_AD_SHOW_PERIOD;
    // A game that reloads its scene for every level would start the cadence afresh each time and
    // never reach an interstitial: with this set, the cadence goes on from the last scene's shower
    // (in memory, for the run of this engine).
    bool keepCadenceAcrossScenes = false;

    static void DeclareInjections(engine::di::Injections<AdShower>& in) {
        in.Field(&AdShower::baseAdSystem)
            .Field(&AdShower::gameLevelController)
            .Field(&AdShower::gameWinController)
            .Field(&AdShower::gameLooseController)
            .Field(&AdShower::musicAudio)
            .Field(&AdShower::soundAudio);
    }

    void Start() override;
    void OnDestroy() override;

    void GameLevelController_OnLoadFinished();
    void GameWinController_OnGameWin();
    void GameLooseController_OnLoose();

private:
    struct Cadence {
        bool kept = false;
        int adShowPeriod = 0, defAdShowPeriod = 0;
    };
    static Cadence& KeptCadence();

    BaseAdSystem* baseAdSystem = nullptr;
    LevelControllerBase* gameLevelController = nullptr;
    WinControllerBase* gameWinController = nullptr;
    LooseControllerBase* gameLooseController = nullptr;
    MusicAudioSystem* musicAudio = nullptr;
    SoundAudioSystem* soundAudio = nullptr;
    engine::NotificationHandle loadHandle = 0, winHandle = 0, looseHandle = 0;
    LevelControllerBase* subscribedLevels = nullptr;
    WinControllerBase* subscribedWin = nullptr;
    LooseControllerBase* subscribedLoose = nullptr;
};

}  // namespace Framework::Services::Ads
