#include "services/ads/DummyAdSystem.h"

#include "engine/core/Log.h"

namespace Framework::Services::Ads {

void DummyAdSystem::Init() {
    LoadAdEnableStatus();
    if (AdIsEnable()) engine::Log::Info("DUMMYADS: Инициализация завершена");
}

bool DummyAdSystem::rewardVideoIsLoaded() {
    engine::Log::Info("DUMMYADS: Проверка на загрузку рекламы результат: true");
    return true;
}

void DummyAdSystem::ShowInterstetial(LoadedCallback IsLoaded) {
    if (!AdIsEnable()) {
        if (IsLoaded) IsLoaded(false);
        return;
    }
    if (IsLoaded) IsLoaded(true);
    engine::Log::Info("DUMMYADS: Показать межстраничку");
    if (interstitialAdListener) {
        interstitialAdListener->OnInterstitialShown();
        interstitialAdListener->OnInterstitialClosed();
    }
}

void DummyAdSystem::ShowRewardedVideo(LoadedCallback IsLoaded) {
    // Rewarded videos do not depend on the ad-enabled flag.
    if (IsLoaded) IsLoaded(true);
    engine::Log::Info("DUMMYADS: Показать видео с наградой");
    if (!rewardedVideoAdListener) return;
    engine::Log::Info("DUMMYADS: Показ видео с наградой успешно завершен");
    rewardedVideoAdListener->OnRewardedVideoShown();
    rewardedVideoAdListener->OnRewardedVideoFinished(1.0, "coins");
}

void DummyAdSystem::ShowBanner() {
    if (AdIsEnable()) engine::Log::Info("DUMMYADS: Показать баннер");
}

void DummyAdSystem::HideBanner() {
    if (AdIsEnable()) engine::Log::Info("DUMMYADS: Скрыть баннер");
}

}  // namespace Framework::Services::Ads
