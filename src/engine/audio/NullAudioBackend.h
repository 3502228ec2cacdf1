#pragma once
// Plays nothing but keeps every voice's clock, so sources report playing, ending and looping as
// a device would (headless runs, tests, machines without an audio device).
#include "engine/audio/IAudioBackend.h"

#include <string>
#include <vector>

namespace engine {

class NullAudioBackend : public IAudioBackend {
public:
    struct Voice {
        VoiceId id = 0;
        std::string clip;  // the clip's resource path
        double length = 0;
        double position = 0;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        bool fresh = true;  // started since the last update: its clock starts with the next frame
    };

    // Room for this many voices at once, made once, so starting a sound takes nothing from the heap.
    static constexpr size_t RESERVED_VOICES = 64;
    static constexpr size_t RESERVED_CLIP_NAME = 64;
    NullAudioBackend();

    const char* Name() const override { return "null"; }
    VoiceId Start(const AudioClip& clip, float volume, bool loop, bool paused) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(float realDelta) override;

    // The voices playing now, in the order they started.
    std::vector<Voice> Voices() const;
    const Voice* Find(VoiceId voice) const;
    // Voices ever started.
    uint64_t StartCount() const { return started; }

private:
    std::vector<Voice>::iterator Slot(VoiceId voice);
    void Retire(std::vector<Voice>::iterator it);

    std::vector<Voice> voices;  // by id, which is the order they started
    std::vector<Voice> spares;  // ended voices, their clip names keeping their room
    VoiceId nextId = 1;
    uint64_t started = 0;
};

}  // namespace engine
