/*
 * Interface for interstitial events; DummyAdSystem reports shown and then closed, both before
 * ShowInterstetial returns, and calls none of the others.
 */
#pragma once

namespace Framework::Services::Ads {

// Told what happens to an interstitial.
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
