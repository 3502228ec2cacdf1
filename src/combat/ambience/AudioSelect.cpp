#include "combat/ambience/AudioSelect.h"

#include "combat/LevelPlayBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"

void AudioSelect::Start() {
    LevelPlayBase::PlayBazookaSound().Add(this, &AudioSelect::PlayAudio);
    subscribed = true;
}

void AudioSelect::OnDestroy() {
    if (subscribed) LevelPlayBase::PlayBazookaSound().Remove(this, &AudioSelect::PlayAudio);
    subscribed = false;
}

void AudioSelect::PlayAudio() {
    // No clips set: the rocket stays silent, since Range(0, 0) gives index 0 of an empty list.
    if (AudioClips.empty() || !engine::IsAlive(audioSource)) return;
    audioSource->clip = AudioClips[engine::Random::Range(0, static_cast<int>(AudioClips.size()))];
    audioSource->Play();
}
