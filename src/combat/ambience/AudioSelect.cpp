#include "combat/ambience/AudioSelect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "level/GameManager.h"

void AudioSelect::Start() {
    GameManager::PlayBazookaSound().Add(this, &AudioSelect::PlayAudio);
    subscribed = true;
}

void AudioSelect::OnDestroy() {
    if (subscribed) GameManager::PlayBazookaSound().Remove(this, &AudioSelect::PlayAudio);
    subscribed = false;
}

void AudioSelect::PlayAudio() {
    if (AudioClips.empty() || !engine::IsAlive(audioSource)) return;
    audioSource->clip = AudioClips[engine::Random::Range(0, static_cast<int>(AudioClips.size()))];
    audioSource->Play();
}
