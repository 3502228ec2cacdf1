#include "services/ads/AdInitializer.h"

#include "engine/di/Inject.h"

void AdInitializer::Start() {
    engine::di::Inject(this);
    if (!engine::IsAlive(baseAdSystem)) return;
    baseAdSystem->SetupAudioSystem(audioSystem, musicAudioSystem);
    baseAdSystem->Init();
}
