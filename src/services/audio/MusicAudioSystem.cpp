/*
 * Silences the music by setting its source's volume to 0 rather than stopping it, so the track
 * runs on unheard. The mute methods set isMuted and then let UpdSoundState apply it to the source
 * and the log.
 */
#include "services/audio/MusicAudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "persistence/utility/Debug.h"

using Framework::Utility::Debug;

// Has to run before the first Mute or Unmute: currentBgVolume starts at 0 and takes the scene's
// volume here, before anything has zeroed it.
void MusicAudioSystem::Awake() {
    if (!engine::IsAlive(bgMusicAudioSource)) return;
    // The music goes on while the listener is paused.
    bgMusicAudioSource->ignoreListenerPause = true;
    currentBgVolume = bgMusicAudioSource->volume;
}

void MusicAudioSystem::UpdSoundState() {
    if (isMuted)
        Debug::Log("Музыка выключена");
    else
        Debug::Log("Музыка включена");
    if (engine::IsAlive(bgMusicAudioSource)) bgMusicAudioSource->volume = isMuted ? 0.f : currentBgVolume;
}

void MusicAudioSystem::Mute() {
    isMuted = true;
    UpdSoundState();
}

void MusicAudioSystem::Unmute() {
    isMuted = false;
    UpdSoundState();
}

void MusicAudioSystem::Muffle() {
    // With a mute already on and no muffle, IsMuffle stays false, so the later UnMuffle returns
    // early and the mute survives.
    if (isMuted || IsMuffle) return;
    Debug::Log("Музыка заглушена");
    IsMuffle = true;
    isMuted = true;
    UpdSoundState();
}

void MusicAudioSystem::UnMuffle() {
    if (!(isMuted && IsMuffle)) return;
    Debug::Log("Музыка разглушена");
    IsMuffle = false;
    isMuted = false;
    UpdSoundState();
}

void MusicAudioSystem::MuteVolume() {
    if (engine::IsAlive(bgMusicAudioSource)) currentBgVolume = bgMusicAudioSource->volume;
    isMuted = true;
    UpdSoundState();
}

void MusicAudioSystem::UnmuteVolume() {
    if (engine::IsAlive(bgMusicAudioSource)) bgMusicAudioSource->volume = currentBgVolume;
    isMuted = false;
    UpdSoundState();
}

void MusicAudioSystem::PlayBgMusic(engine::AudioClip* clip, float volume, bool loop, bool) {
    // A clip asked for while muted is dropped, not postponed; Unmute only restores the volume and
    // starts nothing.
    if (isMuted || !engine::IsAlive(bgMusicAudioSource)) return;
    bgMusicAudioSource->clip = clip;
    bgMusicAudioSource->volume = volume;
    bgMusicAudioSource->loop = loop;
    bgMusicAudioSource->Play();
}

void MusicAudioSystem::PlaySound(engine::AudioClip*, float, bool, bool) {}

void MusicAudioSystem::ResumeBGSoundPlaying() {
    if (engine::IsAlive(bgMusicAudioSource)) bgMusicAudioSource->mute = false;
}
