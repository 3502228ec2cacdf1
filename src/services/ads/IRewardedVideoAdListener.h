#pragma once
// Told what happens to a rewarded video; the skip and resume offers listen.
#include <string>

namespace Framework::Services::Ads {

class IRewardedVideoAdListener {
public:
    virtual ~IRewardedVideoAdListener() = default;
    virtual void OnRewardedVideoLoaded() = 0;
    virtual void OnRewardedVideoShown() = 0;
    virtual void OnRewardedVideoFailedToLoad() = 0;
    virtual void OnRewardedVideoClosed(bool finished) = 0;
    virtual void OnRewardedVideoFinished(double amount, const std::string& name) = 0;
};

}  // namespace Framework::Services::Ads
