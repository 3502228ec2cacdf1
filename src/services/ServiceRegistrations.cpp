/*
 * Ties the sound, music, vibration and statistics component types to string names in the registry
 * passed in, along with the fields and methods to be reached by name. Each chain describes one
 * type. The compiler checks the member pointers but not the strings beside them, so a misspelt
 * name still builds. The ad components are entered separately, by RegisterAdComponents.
 */
#include "services/ServiceRegistrations.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "services/audio/MusicAudioSystem.h"
#include "services/audio/SoundAudioSystem.h"
#include "services/audio/SoundSwitchButton.h"
#include "services/statistics/StatisticSender.h"
#include "services/statistics/StatisticSystemController.h"
#include "services/statistics/StatisticTimeTracker.h"
#include "services/vibration/HapticFeedback.h"
#include "services/vibration/VibroSwitchButton.h"

// The caller chooses which registry is filled, whereas RegisterAdComponents takes the one from
// ComponentRegistry::Get.
void RegisterServiceComponents(engine::ComponentRegistry& r) {
    r.Register<SoundAudioSystem>("SoundAudioSystem")
        .Field("soundAudioSource", &SoundAudioSystem::soundAudioSource)
        .Field("effectsGroup", &SoundAudioSystem::effectsGroup)
        .Method("Mute", &SoundAudioSystem::Mute)
        .Method("Unmute", &SoundAudioSystem::Unmute);
    r.Register<MusicAudioSystem>("MusicAudioSystem")
        .Field("bgMusicAudioSource", &MusicAudioSystem::bgMusicAudioSource)
        .Method("Mute", &MusicAudioSystem::Mute)
        .Method("Unmute", &MusicAudioSystem::Unmute);
    // This switch and the vibration switch below register the same four member names under
    // separate types, so a change to one chain does not reach the other.
    r.Register<SoundSwitchButton>("SoundSwitchButton")
        .Field("button", &SoundSwitchButton::button)
        .Field("onState", &SoundSwitchButton::onState)
        .Field("offState", &SoundSwitchButton::offState)
        .Method("OnSwitchBtnClicked", &SoundSwitchButton::OnSwitchBtnClicked);
    r.Register<VibroSwitchButton>("VibroSwitchButton")
        .Field("button", &VibroSwitchButton::button)
        .Field("onState", &VibroSwitchButton::onState)
        .Field("offState", &VibroSwitchButton::offState)
        .Method("OnSwitchBtnClicked", &VibroSwitchButton::OnSwitchBtnClicked);

    r.Register<HapticFeedback>("HapticFeedback").Field("heavyLanding", &HapticFeedback::heavyLanding, 0, 1);

    r.Register<StatisticSystemController>("StatisticSystemController");
    // The string is independent of the method: renaming the method in code leaves the registered
    // name as it is until the string is edited too.
    r.Register<StatisticSender>("StatisticSender").Method("SkipController_SkipLevel", &StatisticSender::SkipController_SkipLevel);
    r.Register<StatisticTimeTracker>("StatisticTimeTracker")
        .Method("StartTrack", &StatisticTimeTracker::StartTrack)
        .Method("StopTrack", &StatisticTimeTracker::StopTrack);
}
