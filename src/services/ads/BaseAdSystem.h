#pragma once
// The advertising service the game receives by injection: banners, interstitials and rewarded
// videos, with one listener slot for each of the two full-screen kinds. Whether ads are enabled is
// kept encrypted under "adEnableStatus" (1, also when missing: enabled; 0: disabled for good).
#include "engine/core/Component.h"
#include "persistence/security/SafeInt.h"
#include "services/ads/IInterstitialAdListener.h"
#include "services/ads/IRewardedVideoAdListener.h"

#include <functional>
#include <string>
#include <utility>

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

    void LoadAdEnableStatus();
    bool AdIsEnable() const;
    void DisableAds();
    void SetRewardedVideoCallbacks(IRewardedVideoAdListener* listener) { rewardedVideoAdListener = listener; }
    void SetInterstitialCallbacks(IInterstitialAdListener* listener) { interstitialAdListener = listener; }
    IRewardedVideoAdListener* RewardedVideoListener() const { return rewardedVideoAdListener; }

protected:
    Framework::Security::SafeTypes::SafeInt adEnableStatus;
    IRewardedVideoAdListener* rewardedVideoAdListener = nullptr;
    IInterstitialAdListener* interstitialAdListener = nullptr;
};

}  // namespace Framework::Services::Ads
