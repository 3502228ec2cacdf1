#pragma once
// What plays sounds: voices of clips with a volume, looping and pausing. Audio sources reach it
// through voice ids, never through a library's types.
#include <cstdint>

namespace engine {

class AudioClip;

using VoiceId = uint64_t;  // 0 is no voice

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual const char* Name() const = 0;
    // Starts a clip from its beginning; returns 0 when it cannot play.
    virtual VoiceId Start(const AudioClip& clip, float volume, bool loop, bool paused) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Volume 0..1, everything already applied (source, one-shot scale, mute, listener).
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Until the clip ended or was stopped; a paused voice is still playing.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Once per frame with the real time that passed.
    virtual void Update(float realDelta) = 0;
};

}  // namespace engine
