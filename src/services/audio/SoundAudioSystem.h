#pragma once
// The sound-effect service: one audio source plays every effect routed through it as one-shots.
// Its on/off state also sets the volume of the effects mixer group, so the other effect sources of
// the scene (the launcher, explosions, UI stings) that name that group fall silent with it.
#include "engine/core/Component.h"
#include "services/audio/IAudioSystem.h"

#include <string>

namespace engine {
class AudioSource;
}

class SoundAudioSystem : public engine::Component, public IAudioSystem {
public:
    static constexpr const char* EFFECTS_GROUP = "Effects";

    engine::AudioSource* soundAudioSource = nullptr;
    bool IsMuffle = false;
    // The mixer group that follows this service (a scene setting).
    std::string effectsGroup = EFFECTS_GROUP;

    void Mute() override;
    void PlayBgMusic(engine::AudioClip* clip, float volume, bool loop, bool ignorePause) override;
    void PlaySound(engine::AudioClip* clip, float volume, bool loop, bool ignorePause) override;
    const Callback& OnAudioSourceMuted() const override { return onAudioSourceMuted; }
    void SetOnAudioSourceMuted(Callback callback) override { onAudioSourceMuted = std::move(callback); }
    const Callback& OnAudioSourceUnmuted() const override { return onAudioSourceUnmuted; }
    void SetOnAudioSourceUnmuted(Callback callback) override { onAudioSourceUnmuted = std::move(callback); }
    void Unmute() override;
    void Muffle() override;
    void UnMuffle() override;
    void MuteVolume() override;
    void UnmuteVolume() override;

    bool IsMuted() const { return isMuted; }

private:
    void UpdSoundState();

    bool isMuted = false;
    Callback onAudioSourceMuted;
    Callback onAudioSourceUnmuted;
};
