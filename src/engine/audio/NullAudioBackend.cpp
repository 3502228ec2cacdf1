/*
 * Simulates voices without sound. Start appends each voice under the next id, so the list stays
 * sorted and lookups can use a binary search; Update moves positions on by real time and retires
 * the voices that reach their end. Retired voices go to a spare list that Start draws from, which
 * reuses their name buffers.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

NullAudioBackend::NullAudioBackend() {
    voices.reserve(RESERVED_VOICES);
    // Spare voices with room for a clip's name, so the first sounds take nothing from the heap either.
    spares.resize(RESERVED_VOICES);
    for (Voice& v : spares) v.clip.reserve(RESERVED_CLIP_NAME);
}

// The search finds the first id not below the one asked for, so it must still be compared: among
// 1, 4 and 7, asking for 5 lands on 7 and gives end().
std::vector<NullAudioBackend::Voice>::iterator NullAudioBackend::Slot(VoiceId voice) {
    auto it = std::lower_bound(voices.begin(), voices.end(), voice, [](const Voice& v, VoiceId id) { return v.id < id; });
    return it != voices.end() && it->id == voice ? it : voices.end();
}

// Moves the voice out before the erase closes the gap. Order is kept, but iterators from here on
// become invalid.
void NullAudioBackend::Retire(std::vector<Voice>::iterator it) {
    spares.push_back(std::move(*it));
    voices.erase(it);
}

VoiceId NullAudioBackend::Start(const AudioClip& clip, float volume, bool loop, bool paused) {
    Voice v;
    if (!spares.empty()) {
        v = std::move(spares.back());
        spares.pop_back();
    }
    // A spare still carries its last sound's values, so every field is set anew.
    v.id = nextId++;
    v.clip.assign(clip.Path());
    v.length = clip.Length();
    v.position = 0;
    v.volume = volume;
    v.loop = loop;
    v.paused = paused;
    v.fresh = true;
    voices.push_back(std::move(v));
    ++started;
    return voices.back().id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (auto it = Slot(voice); it != voices.end()) Retire(it);
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = Slot(voice); it != voices.end()) it->volume = volume;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = Slot(voice); it != voices.end()) it->paused = paused;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

void NullAudioBackend::Update(float realDelta) {
    for (auto it = voices.begin(); it != voices.end();) {
        Voice& v = *it;
        // The first update only clears the flag: a sound of 0.05 s under updates of 0.02 s stands
        // at 0, 0.02 and 0.04, then ends on the fourth.
        if (v.fresh) {
            v.fresh = false;
        } else if (!v.paused) {
            v.position += realDelta;
        }
        if (v.position >= v.length && !v.loop && !v.fresh) {
            // The erase invalidates `it`, so the place is kept as an index; the next voice has
            // moved into it.
            size_t at = static_cast<size_t>(it - voices.begin());
            Retire(it);
            it = voices.begin() + static_cast<std::ptrdiff_t>(at);
            continue;
        }
        // A looping empty clip never ends and never moves.
        if (v.loop && v.length > 0) v.position = std::fmod(v.position, v.length);
        ++it;
    }
}

std::vector<NullAudioBackend::Voice> NullAudioBackend::Voices() const {
    return voices;
}

// The pointer leads into the voice list, so don't keep it across Start, Stop or Update.
const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    auto it = std::lower_bound(voices.begin(), voices.end(), voice, [](const Voice& v, VoiceId id) { return v.id < id; });
    return it != voices.end() && it->id == voice ? &*it : nullptr;
}

}  // namespace engine
