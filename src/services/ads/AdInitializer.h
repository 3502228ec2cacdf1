/*
 * Declares a component that gets its three dependencies by injection and uses them in Start.
 */
#pragma once
// Starts the ad service when the game scene starts.
#include "engine/core/Component.h"
#include "engine/di/Injections.h"
#include "services/ads/BaseAdSystem.h"
#include "services/audio/MusicAudioSystem.h"
#include "services/audio/SoundAudioSystem.h"

namespace Framework::Services::Ads {

class AdInitializer : public engine::Component {
public:
    // A pointer left out of this list would stay null after Inject.
    static void DeclareInjections(engine::di::Injections<AdInitializer>& in) {
        in.Field(&AdInitializer::audioSystem).Field(&AdInitializer::musicAudioSystem).Field(&AdInitializer::baseAdSystem);
    }

    void Start() override;

private:
    SoundAudioSystem* audioSystem = nullptr;
    MusicAudioSystem* musicAudioSystem = nullptr;
    // When this is not alive, Start returns without setting up audio or ads.
    BaseAdSystem* baseAdSystem = nullptr;
};

}  // namespace Framework::Services::Ads
