#pragma once
// The ad service the game asks for banners, interstitials and rewarded videos. Whether ads are on
// at all is kept encrypted under "adEnableStatus" (1 on, also when absent; 0 off for good).
#include "engine/core/Component.h"
#include "persistence/security/SafeInt.h"
#include "services/ads/IInterstitialAdListener.h"
#include "services/ads/IRewardedVideoAdListener.h"

#include <functional>
#include <string>
#include <utility>

class IAudioSystem;

namespace Framework::Services::Ads {

class BaseAdSystem : public engine::Component {
public:
    static constexpr const char* AD_ENABLE_STATUS_KEY = "adEnableStatus";
    using LoadedCallback = std::function<void(bool)>;

    virtual void Init() = 0;
    virtual bool rewardVideoIsLoaded() = 0;
    virtual void ShowInterstetial(LoadedCallback IsLoaded) = 0;
    virtual void ShowRewardedVideo(LoadedCallback IsLoaded) = 0;
    virtual std::pair<std::string, double> GetRewardParameters() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    // Reads the stored flag (default 1). A stored value that cannot be read keeps ads on, says so
    // in the log and stays as it is, so nothing the player owns is overwritten.
    void LoadAdEnableStatus();
    bool AdIsEnable() const { return adEnableStatus.GetValue() == 1; }
    void SetupAudioSystem(IAudioSystem* _soundSystem, IAudioSystem* _musicSystem);
    // Turns ads off for good (stored), and hides the banner.
    void DisableAds();
    void SetRewardedVideoCallbacks(IRewardedVideoAdListener* listener) { rewardedVideoAdListener = listener; }
    void SetInterstitialCallbacks(IInterstitialAdListener* listener) { interstitialAdListener = listener; }
    IRewardedVideoAdListener* RewardedVideoListener() const { return rewardedVideoAdListener; }

    IAudioSystem* SoundSystem() const { return soundAudioSystem; }
    IAudioSystem* MusicSystem() const { return musicAudioSystem; }

protected:
    Framework::Security::SafeTypes::SafeInt adEnableStatus;
    IRewardedVideoAdListener* rewardedVideoAdListener = nullptr;
    IInterstitialAdListener* interstitialAdListener = nullptr;
    IAudioSystem* soundAudioSystem = nullptr;
    IAudioSystem* musicAudioSystem = nullptr;
};

}  // namespace Framework::Services::Ads
