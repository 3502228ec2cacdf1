/*
 * Injects the dependencies, then hands the audio systems to the ad service before its Init runs.
 */
#include "services/ads/AdInitializer.h"

#include "engine/di/Inject.h"

namespace Framework::Services::Ads {

void AdInitializer::Start() {
    engine::di::Inject(this);
    if (!engine::IsAlive(baseAdSystem)) return;
    baseAdSystem->SetupAudioSystem(audioSystem, musicAudioSystem);
    baseAdSystem->Init();
}

}  // namespace Framework::Services::Ads
