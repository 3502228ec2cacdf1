/*
 * Keeps the ad flag in memory and in the stored preferences, and holds the audio systems for
 * concrete services. LoadAdEnableStatus must run before AdIsEnable can reflect the stored choice.
 */
#include "services/ads/BaseAdSystem.h"

#include "engine/core/Log.h"
#include "persistence/security/SafePlayerPrefs.h"

#include <exception>


namespace Framework::Services::Ads {

using Security::SafePlayerPrefs;
using Security::SafeTypes::SafeInt;

void BaseAdSystem::LoadAdEnableStatus() {
    try {
        adEnableStatus = SafeInt(SafePlayerPrefs::GetInt(AD_ENABLE_STATUS_KEY, 1));
    } catch (const std::exception& err) {
        adEnableStatus = SafeInt(1);
        engine::Log::Error(std::string("ads: the stored \"") + AD_ENABLE_STATUS_KEY + "\" cannot be read (" + err.what() +
                           "); ads stay on and the stored value is left as it is");
    }
}

void BaseAdSystem::SetupAudioSystem(IAudioSystem* _soundSystem, IAudioSystem* _musicSystem) {
    // The pointers are borrowed, and a later call replaces both; AdInitializer and AdShower each
    // make one.
    soundAudioSystem = _soundSystem;
    musicAudioSystem = _musicSystem;
}

void BaseAdSystem::DisableAds() {
    adEnableStatus = SafeInt(0);
    SafePlayerPrefs::SetInt(AD_ENABLE_STATUS_KEY, adEnableStatus.GetValue());
    HideBanner();
}

}  // namespace Framework::Services::Ads
