#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

VoiceId NullAudioBackend::Start(const AudioClip& clip, float volume, bool loop, bool paused) {
    Voice v;
    v.id = nextId++;
    v.clip = clip.Path();
    v.length = clip.Length();
    v.volume = volume;
    v.loop = loop;
    v.paused = paused;
    voices[v.id] = v;
    ++started;
    return v.id;
}

void NullAudioBackend::Stop(VoiceId voice) { voices.erase(voice); }

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    auto it = voices.find(voice);
    if (it != voices.end()) it->second.volume = volume;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices.find(voice);
    if (it != voices.end()) it->second.paused = paused;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const { return voices.count(voice) > 0; }

void NullAudioBackend::Update(float realDelta) {
    for (auto it = voices.begin(); it != voices.end();) {
        Voice& v = it->second;
        if (v.fresh) {
            v.fresh = false;
        } else if (!v.paused) {
            v.position += realDelta;
        }
        if (v.position >= v.length && !v.loop && !v.fresh) {
            it = voices.erase(it);
            continue;
        }
        // A looping empty clip never ends and never moves.
        if (v.loop && v.length > 0) v.position = std::fmod(v.position, v.length);
        ++it;
    }
}

std::vector<NullAudioBackend::Voice> NullAudioBackend::Voices() const {
    std::vector<Voice> out;
    for (const auto& [id, v] : voices) out.push_back(v);
    return out;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? nullptr : &it->second;
}

}  // namespace engine
