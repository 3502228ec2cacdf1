/*
 * Plays each voice on a mixer channel of its own. Start takes the clip's decoded chunk from a
 * cache keyed by serial, finds a free channel and ties it to a new id; the tables from channel to
 * voice and from voice to channel have to change together. Update clears channels whose sound has
 * ended and frees chunks that neither a clip nor a channel needs. Nothing starts until Open has
 * succeeded.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int FREQUENCY = 44100;
// In sample frames: 1024 at 44100 Hz is about 23 ms of sound per mixing step.
constexpr int CHUNK_SIZE = 1024;
constexpr int FIRST_CHANNELS = 32;
constexpr int MAX_CHANNELS = 256;
bool mixerInUse = false;

// Maps 0..1 to the mixer's whole steps of 0..128, so 0.5 becomes 64.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlMixerAudioBackend::~SdlMixerAudioBackend() { Close(); }

bool SdlMixerAudioBackend::Open(std::string& error) {
    if (open) return true;
    if (mixerInUse) {
        error = "the audio device is already open";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Ogg support is optional: WAV clips play without it.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, 2, CHUNK_SIZE) != 0) {
        // The error text is fetched before the shutdown calls, which could replace it.
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int channels = Mix_AllocateChannels(FIRST_CHANNELS);
    // Sized by what the mixer granted, not by what was asked, since channel numbers index these
    // tables.
    channelVoice.assign(channels, 0);
    channelChunk.assign(channels, nullptr);
    open = mixerInUse = true;
    return true;
}

void SdlMixerAudioBackend::Close() {
    // An instance that never opened must not shut down the mixer another one is using.
    if (!open) return;
    // -1 halts every channel, so none is still reading a chunk when it is freed below.
    Mix_HaltChannel(-1);
    for (auto& [serial, d] : decoded) Mix_FreeChunk(d.chunk);
    decoded.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open = mixerInUse = false;
}

Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const AudioClip& clip) {
    auto it = decoded.find(clip.Serial());
    if (it != decoded.end()) return it->second.chunk;
    const auto& bytes = clip.Data();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close `rw`, also on failure. A failed clip is not cached, so each
    // later play tries and warns again.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::Warning("audio clip \"" + clip.Path() + "\" cannot be decoded: " + Mix_GetError());
        return nullptr;
    }
    decoded[clip.Serial()] = {chunk, clip.LifeToken()};
    return chunk;
}

int SdlMixerAudioBackend::FreeChannel() {
    // Mix_Playing also counts paused channels, so a held voice does not lose its channel.
    for (int c = 0; c < static_cast<int>(channelVoice.size()); ++c)
        if (!Mix_Playing(c)) return c;
    int count = static_cast<int>(channelVoice.size());
    if (count >= MAX_CHANNELS) return -1;
    // Grows by doubling, 32 to 64, 128 and then 256. The first new channel has the old count as
    // its number.
    int grown = Mix_AllocateChannels(std::min(MAX_CHANNELS, count * 2));
    channelVoice.resize(grown, 0);
    channelChunk.resize(grown, nullptr);
    return grown > count ? count : -1;
}

VoiceId SdlMixerAudioBackend::Start(const AudioClip& clip, float volume, bool loop, bool paused) {
    if (!open) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int channel = FreeChannel();
    if (channel < 0) {
        // The flag is not cleared again, so the warning comes once per back-end.
        if (!reportedFull) Log::Warning("all audio channels are busy; sounds are dropped");
        reportedFull = true;
        return 0;
    }
    // A voice that starts paused is silent for the moment before the pause takes hold.
    Mix_Volume(channel, paused ? 0 : MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    if (paused) {
        Mix_Pause(channel);
        Mix_Volume(channel, MixVolume(volume));
    }
    // The channel's last voice may have ended since the last Update. Left in the map, its id would
    // lead here, and stopping it would cut off the new sound.
    if (VoiceId old = channelVoice[channel]) voiceChannel.erase(old);
    VoiceId id = nextId++;
    channelVoice[channel] = id;
    channelChunk[channel] = chunk;
    voiceChannel[id] = channel;
    return id;
}

int SdlMixerAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = voiceChannel.find(voice);
    return it == voiceChannel.end() ? -1 : it->second;
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    // Ids are not reused, so an old id, or 0, finds no channel and the call does nothing.
    int c = ChannelOf(voice);
    if (c < 0) return;
    Mix_HaltChannel(c);
    channelVoice[c] = 0;
    channelChunk[c] = nullptr;
    voiceChannel.erase(voice);
}

void SdlMixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    int c = ChannelOf(voice);
    if (c >= 0) Mix_Volume(c, MixVolume(volume));
}

void SdlMixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
    int c = ChannelOf(voice);
    if (c < 0) return;
    if (paused)
        Mix_Pause(c);
    else
        Mix_Resume(c);
}

bool SdlMixerAudioBackend::IsPlaying(VoiceId voice) const {
    int c = ChannelOf(voice);
    return c >= 0 && Mix_Playing(c);
}

// The delta goes unused: the mixer plays on the device's clock. Ended channels are cleared first,
// so a chunk that has just finished can be freed in the same call.
void SdlMixerAudioBackend::Update(float) {
    for (int c = 0; c < static_cast<int>(channelVoice.size()); ++c) {
        if (channelVoice[c] && !Mix_Playing(c)) {
            voiceChannel.erase(channelVoice[c]);
            channelVoice[c] = 0;
            channelChunk[c] = nullptr;
        }
    }
    // Decoded copies of clips that are gone, once no channel plays them.
    for (auto it = decoded.begin(); it != decoded.end();) {
        bool inUse = std::find(channelChunk.begin(), channelChunk.end(), it->second.chunk) != channelChunk.end();
        if (it->second.clipAlive.expired() && !inUse) {
            Mix_FreeChunk(it->second.chunk);
            it = decoded.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
