/*
 * Answers ad requests with log lines and immediate callbacks instead of real ads. Init has to run
 * first, because it loads the flag that the banner and interstitial methods check.
 */
#include "services/ads/DummyAdSystem.h"

#include "persistence/utility/Debug.h"

using Framework::Utility::Debug;

namespace Framework::Services::Ads {

void DummyAdSystem::Init() {
    LoadAdEnableStatus();
    if (AdIsEnable()) Debug::Log("DUMMYADS: Инициализация завершена");
}

void DummyAdSystem::ShowBanner() {
    if (AdIsEnable()) Debug::Log("DUMMYADS: Показать баннер");
}

void DummyAdSystem::HideBanner() {
    if (AdIsEnable()) Debug::Log("DUMMYADS: Скрыть баннер");
}

void DummyAdSystem::ShowInterstetial(LoadedCallback IsLoaded) {
    if (!AdIsEnable()) {
        // The caller still gets an answer when ads are off, but the listener hears nothing.
        if (IsLoaded) IsLoaded(false);
        return;
    }
    if (IsLoaded) IsLoaded(true);
    Debug::Log("DUMMYADS: Показать межстраничку");
    if (interstitialAdListener) {
        interstitialAdListener->OnInterstitialShown();
        interstitialAdListener->OnInterstitialClosed();
    }
}

void DummyAdSystem::ShowRewardedVideo(LoadedCallback IsLoaded) {
    // Rewarded videos do not depend on the ad flag: a player who turned ads off can still skip.
    if (IsLoaded) IsLoaded(true);
    Debug::Log("DUMMYADS: Показать видео с наградой");
    // Without a listener the request has already been answered with true, but no reward is given.
    if (!rewardedVideoAdListener) return;
    Debug::Log("DUMMYADS: Показ видео с наградой успешно завершен");
    // The local copy keeps both calls on the same listener even if the first one registers
    // another.
    IRewardedVideoAdListener* listener = rewardedVideoAdListener;
    listener->OnRewardedVideoShown();
    listener->OnRewardedVideoFinished(1.0, "coins");
}

bool DummyAdSystem::rewardVideoIsLoaded() {
    Debug::Log("DUMMYADS: Проверка на загрузку рекламы результат: true");
    return true;
}

}  // namespace Framework::Services::Ads
