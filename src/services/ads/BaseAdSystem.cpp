#include "services/ads/BaseAdSystem.h"

#include "persistence/security/SafePlayerPrefs.h"

namespace Framework::Services::Ads {

void BaseAdSystem::LoadAdEnableStatus() {
    adEnableStatus = Security::SafeTypes::SafeInt(Security::SafePlayerPrefs::GetInt(AD_ENABLE_STATUS_KEY, 1));
}

bool BaseAdSystem::AdIsEnable() const { return adEnableStatus.GetValue() == 1; }

void BaseAdSystem::DisableAds() {
    adEnableStatus = Security::SafeTypes::SafeInt(0);
    Security::SafePlayerPrefs::SetInt(AD_ENABLE_STATUS_KEY, 0);
    HideBanner();
}

}  // namespace Framework::Services::Ads
