#pragma once
// One audio service of the game: sound effects or music. Both services are components of the game
// scene; the sound switch and the ad service reach them through this interface.
#include <functional>

namespace engine {
class AudioClip;
}

class IAudioSystem {
public:
    using Callback = std::function<void()>;

    virtual ~IAudioSystem() = default;
    virtual void Mute() = 0;
    virtual void PlayBgMusic(engine::AudioClip* clip, float volume, bool loop, bool ignorePause) = 0;
    virtual void PlaySound(engine::AudioClip* clip, float volume, bool loop, bool ignorePause) = 0;
    virtual const Callback& OnAudioSourceMuted() const = 0;
    virtual void SetOnAudioSourceMuted(Callback callback) = 0;
    virtual const Callback& OnAudioSourceUnmuted() const = 0;
    virtual void SetOnAudioSourceUnmuted(Callback callback) = 0;
    virtual void Unmute() = 0;
    // Silences for a passing reason (a full-screen ad); leaves a user's mute alone.
    virtual void Muffle() = 0;
    virtual void UnMuffle() = 0;
    virtual void MuteVolume() = 0;
    virtual void UnmuteVolume() = 0;
};
