#pragma once
// Sound through SDL2_mixer on the audio device: one mixer channel per voice, clips decoded once
// and kept while the clip lives. Only one can be open at a time (the mixer is process-wide).
#include "engine/audio/IAudioBackend.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

class SdlMixerAudioBackend : public IAudioBackend {
public:
    SdlMixerAudioBackend() = default;
    ~SdlMixerAudioBackend() override;

    // Opens the device; on failure returns false and `error` says why.
    bool Open(std::string& error);
    bool IsOpen() const { return open; }

    const char* Name() const override { return "SDL_mixer"; }
    VoiceId Start(const AudioClip& clip, float volume, bool loop, bool paused) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(float realDelta) override;

    int ChannelCount() const { return static_cast<int>(channelVoice.size()); }

private:
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::weak_ptr<const int> clipAlive;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int FreeChannel();
    int ChannelOf(VoiceId voice) const;
    void Close();

    bool open = false;
    std::unordered_map<uint64_t, Decoded> decoded;
    std::vector<VoiceId> channelVoice;  // which voice a channel plays, 0 for none
    std::vector<Mix_Chunk*> channelChunk;
    std::unordered_map<VoiceId, int> voiceChannel;
    VoiceId nextId = 1;
    bool reportedFull = false;
};

}  // namespace engine
