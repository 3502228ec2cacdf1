/*
 * Forwards the listener's static calls to the audio system, which holds the values.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

// Reading makes no system: without one the answer is a new system's default.
float AudioListener::Volume() {
    AudioSystem* system = FindSystem<AudioSystem>();
    return system ? system->ListenerVolume() : 1.f;
}

void AudioListener::SetVolume(float volume) { AudioSystem::Get().SetListenerVolume(volume); }

bool AudioListener::IsPaused() {
    AudioSystem* system = FindSystem<AudioSystem>();
    return system && system->ListenerPaused();
}

void AudioListener::SetPause(bool paused) { AudioSystem::Get().SetListenerPaused(paused); }

}  // namespace engine
