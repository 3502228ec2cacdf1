/*
 * Enters the ad components in the registry returned by ComponentRegistry::Get, with the dummy
 * service linked to the abstract one.
 */
#include "services/ads/AdComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "services/ads/AdInitializer.h"
#include "services/ads/AdShower.h"
#include "services/ads/BaseAdSystem.h"
#include "services/ads/DummyAdSystem.h"

namespace Framework::Services::Ads {

void RegisterAdComponents() {
    auto& r = engine::ComponentRegistry::Get();
    // Init, ShowBanner and HideBanner are virtual, so these pointers reach the override of the
    // concrete service.
    r.Register<BaseAdSystem>("BaseAdSystem")
        .Method("Init", &BaseAdSystem::Init)
        .Method("ShowBanner", &BaseAdSystem::ShowBanner)
        .Method("HideBanner", &BaseAdSystem::HideBanner)
        .Method("DisableAds", &BaseAdSystem::DisableAds);
    r.Register<DummyAdSystem>("DummyAdSystem").Base<BaseAdSystem>();
    r.Register<AdInitializer>("AdInitializer");
    // adShowPeriod is not registered because AdShower::Start overwrites it.
    r.Register<AdShower>("AdShower").Field("defAdShowPeriod", &AdShower::defAdShowPeriod, 1, 100)
        .Field("keepCadenceAcrossScenes", &AdShower::keepCadenceAcrossScenes);
}

}  // namespace Framework::Services::Ads
