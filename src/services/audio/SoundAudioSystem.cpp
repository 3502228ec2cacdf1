/*
 * Keeps the on/off state of the sound effects and passes each change on to the callbacks, the
 * service's own source and the mixer group. The mute methods end in UpdSoundState, which does that
 * passing on.
 */
#include "services/audio/SoundAudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "persistence/utility/Debug.h"

using Framework::Utility::Debug;

// Runs in full on every call, even when the state did not change, so the callbacks can be raised
// twice in a row for the same state. They run before the volumes are set.
void SoundAudioSystem::UpdSoundState() {
    if (isMuted) {
        Debug::Log("Звук выключен");
        if (onAudioSourceMuted) onAudioSourceMuted();
    } else {
        Debug::Log("Звук включен");
        if (onAudioSourceUnmuted) onAudioSourceUnmuted();
    }
    float volume = isMuted ? 0.f : 1.f;
    if (engine::IsAlive(soundAudioSource)) soundAudioSource->volume = volume;
    engine::AudioSystem::Get().SetGroupVolume(effectsGroup, volume);
}

void SoundAudioSystem::Mute() {
    isMuted = true;
    UpdSoundState();
}

void SoundAudioSystem::Unmute() {
    isMuted = false;
    UpdSoundState();
}

void SoundAudioSystem::Muffle() {
    // Does nothing under an existing mute, so UnMuffle only ends a silence that was marked here.
    if (isMuted || IsMuffle) return;
    Debug::Log("Звук заглушен");
    IsMuffle = true;
    isMuted = true;
    UpdSoundState();
}

void SoundAudioSystem::UnMuffle() {
    if (!(isMuted && IsMuffle)) return;
    Debug::Log("Звук разглушен");
    IsMuffle = false;
    isMuted = false;
    UpdSoundState();
}

void SoundAudioSystem::MuteVolume() {
    // The listener's volume reaches beyond this service's source and group, which Mute alone
    // covers.
    engine::AudioListener::SetVolume(0);
    Mute();
}

void SoundAudioSystem::UnmuteVolume() {
    engine::AudioListener::SetVolume(1);
    Unmute();
}

void SoundAudioSystem::PlaySound(engine::AudioClip* clip, float volume, bool loop, bool ignorePause) {
    if (isMuted || !engine::IsAlive(soundAudioSource)) return;
    soundAudioSource->clip = clip;
    soundAudioSource->volume = volume;
    soundAudioSource->loop = loop;
    soundAudioSource->ignoreListenerPause = ignorePause;
    soundAudioSource->PlayOneShot(clip);
}

void SoundAudioSystem::PlayBgMusic(engine::AudioClip*, float, bool, bool) {}
