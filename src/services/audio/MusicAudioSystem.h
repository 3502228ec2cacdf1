#pragma once
// The music service: one audio source plays the background music; muting keeps the volume to
// restore in currentBgVolume.
#include "engine/core/Component.h"
#include "services/audio/IAudioSystem.h"

namespace engine {
class AudioSource;
}

class MusicAudioSystem : public engine::Component, public IAudioSystem {
public:
    engine::AudioSource* bgMusicAudioSource = nullptr;
    float currentBgVolume = 0;
    bool IsMuffle = false;

    void Awake() override;

    void Mute() override;
    void PlayBgMusic(engine::AudioClip* clip, float volume, bool loop, bool ignorePause) override;
    void PlaySound(engine::AudioClip* clip, float volume, bool loop, bool ignorePause) override;
    // Held but never raised by this service.
    const Callback& OnAudioSourceMuted() const override { return onAudioSourceMuted; }
    void SetOnAudioSourceMuted(Callback callback) override { onAudioSourceMuted = std::move(callback); }
    const Callback& OnAudioSourceUnmuted() const override { return onAudioSourceUnmuted; }
    void SetOnAudioSourceUnmuted(Callback callback) override { onAudioSourceUnmuted = std::move(callback); }
    void Unmute() override;
    void Muffle() override;
    void UnMuffle() override;
    void MuteVolume() override;
    void UnmuteVolume() override;
    // Clears the source's own mute flag.
    void ResumeBGSoundPlaying();

    bool IsMuted() const { return isMuted; }

private:
    void UpdSoundState();

    bool isMuted = false;
    Callback onAudioSourceMuted;
    Callback onAudioSourceUnmuted;
};
