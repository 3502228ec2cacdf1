#pragma once
// Told how an interstitial goes.
namespace Framework::Services::Ads {

class IInterstitialAdListener {
public:
    virtual ~IInterstitialAdListener() = default;
    virtual void OnInterstitialLoaded(bool isPrecache) = 0;
    virtual void OnInterstitialShown() = 0;
    virtual void OnInterstitialClosed() = 0;
    virtual void OnInterstitialClicked() = 0;
    virtual void OnInterstitialFailedToLoad() = 0;
};

}  // namespace Framework::Services::Ads
