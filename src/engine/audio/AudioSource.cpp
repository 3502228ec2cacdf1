/*
 * Turns a source's settings into calls on voices of the audio back-end. Play and PlayOneShot start
 * voices and keep their ids; from then on Sync, run by the audio system each frame and after
 * listener or group changes, forgets ended voices and passes volume and pause on to the others.
 * Disabling or destroying the source stops its voices and takes it off the system's list, which
 * holds plain pointers.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// std::clamp would let a NaN through; here NaN and both infinities give 0.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
}  // namespace

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning(std::string("cannot ") + what + " on the disabled audio source of \"" + gameObject()->Name() + "\"");
    return false;
}

// The source's volume is clamped before the product and the product once more after it. With the
// listener at 1, volume 0.5, scale 3 and group 0.5 give 0.75; scale 4 with the group at 1 gives 2,
// cut to 1.
float AudioSource::EffectiveVolume(const AudioSystem& system, float scale) const {
    return mute ? 0.f : Clamp01(Clamp01(volume) * scale * system.GroupVolume(group) * system.ListenerVolume());
}

bool AudioSource::EffectivePaused(const AudioSystem& system) const {
    return paused || (system.ListenerPaused() && !ignoreListenerPause);
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    AudioSystem& system = AudioSystem::Get();
    system.Register(this);
    if (mainVoice) system.Backend().Stop(mainVoice);
    mainVoice = 0;
    time = 0;
    paused = false;
    fresh = true;
    // Without a clip the call has still cut off the old voice and reset the clock.
    if (!clip) return;
    mainVoice = system.Backend().Start(*clip, EffectiveVolume(system, 1), loop, EffectivePaused(system));
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("PlayOneShot without a clip on \"" + gameObject()->Name() + "\"");
        return;
    }
    if (!CanPlay("play a one-shot")) return;
    AudioSystem& system = AudioSystem::Get();
    system.Register(this);
    // A scale above 1 is kept, so it can lift a quiet source; a negative or non-finite one starts
    // a silent voice.
    float scale = std::isfinite(volumeScale) ? std::max(0.f, volumeScale) : 0.f;
    VoiceId v = system.Backend().Start(*oneShot, EffectiveVolume(system, scale), false, EffectivePaused(system));
    if (v) oneShots.push_back({v, scale});
}

void AudioSource::Stop() {
    // FindSystem and not Get: stopping must not create an audio system.
    StopVoices(FindSystem<AudioSystem>());
    time = 0;
    paused = false;
}

void AudioSource::StopVoices(AudioSystem* system) {
    if (system) {
        if (mainVoice) system->Backend().Stop(mainVoice);
        for (const OneShot& s : oneShots) system->Backend().Stop(s.voice);
    }
    mainVoice = 0;
    oneShots.clear();
}

void AudioSource::Pause() {
    paused = true;
    // A delta of 0 passes the pause on at once and leaves the clock and the fresh flag as they
    // are.
    if (AudioSystem* s = FindSystem<AudioSystem>()) Sync(*s, 0);
}

void AudioSource::UnPause() {
    paused = false;
    if (AudioSystem* s = FindSystem<AudioSystem>()) Sync(*s, 0);
}

// Only the source's own pause counts: voices held by a listener pause still report as playing.
bool AudioSource::IsPlaying() const {
    AudioSystem* system = FindSystem<AudioSystem>();
    if (!system || paused) return false;
    if (mainVoice && system->Backend().IsPlaying(mainVoice)) return true;
    return std::any_of(oneShots.begin(), oneShots.end(),
                       [system](const OneShot& s) { return system->Backend().IsPlaying(s.voice); });
}

int AudioSource::OneShotCount() const {
    AudioSystem* system = FindSystem<AudioSystem>();
    if (!system) return 0;
    return static_cast<int>(std::count_if(oneShots.begin(), oneShots.end(),
                                          [system](const OneShot& s) { return system->Backend().IsPlaying(s.voice); }));
}

void AudioSource::Sync(AudioSystem& system, float realDelta) {
    IAudioBackend& backend = system.Backend();
    bool hold = EffectivePaused(system);
    if (mainVoice && !backend.IsPlaying(mainVoice)) mainVoice = 0;
    if (mainVoice) {
        backend.SetVolume(mainVoice, EffectiveVolume(system, 1));
        backend.SetPaused(mainVoice, hold);
        // The first timed frame after Play only clears the flag: with frames of 0.016 s the clock
        // reads 0 after the first and 0.016 after the second.
        if (fresh && realDelta > 0)
            fresh = false;
        else if (!hold)
            time += realDelta;
        // At length 2 a looping clock of 2.5 wraps to 0.5 and a non-looping one stays at 2. The
        // length test keeps fmod from dividing by 0, which would make the clock NaN.
        if (clip && clip->Length() > 0) time = loop ? std::fmod(time, clip->Length()) : std::min<double>(time, clip->Length());
    } else {
        time = 0;
    }
    oneShots.erase(std::remove_if(oneShots.begin(), oneShots.end(),
                                  [&](const OneShot& s) { return !backend.IsPlaying(s.voice); }),
                   oneShots.end());
    for (const OneShot& s : oneShots) {
        backend.SetVolume(s.voice, EffectiveVolume(system, s.scale));
        backend.SetPaused(s.voice, hold);
    }
}

// Room for the one-shots that overlap in play (a coin's chime on each pick-up), taken when the
// source is made with its scene, so neither a first enable (a panel shown) nor a play takes from the heap.
AudioSource::AudioSource() { oneShots.reserve(RESERVED_ONE_SHOTS); }

void AudioSource::OnEnable() {
    AudioSystem::Get().Register(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    AudioSystem* system = FindSystem<AudioSystem>();
    StopVoices(system);
    if (system) system->Unregister(this);
}

// Does the same as OnDisable; if both run, the second finds no voices left and nothing to
// unregister.
void AudioSource::OnDestroy() {
    AudioSystem* system = FindSystem<AudioSystem>();
    StopVoices(system);
    if (system) system->Unregister(this);
}

}  // namespace engine
