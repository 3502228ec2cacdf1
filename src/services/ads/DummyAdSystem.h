#pragma once
// The test ad back-end: shows nothing, logs what it would show and reports every request as done,
// synchronously, inside the call.
#include "services/ads/BaseAdSystem.h"

namespace Framework::Services::Ads {

class DummyAdSystem : public BaseAdSystem {
public:
    void Init() override;
    bool rewardVideoIsLoaded() override;
    void ShowInterstetial(LoadedCallback IsLoaded) override;
    void ShowRewardedVideo(LoadedCallback IsLoaded) override;
    std::pair<std::string, double> GetRewardParameters() override { return {"coins", 1.0}; }
    void ShowBanner() override;
    void HideBanner() override;
};

}  // namespace Framework::Services::Ads
