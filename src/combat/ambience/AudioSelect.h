#pragma once
// Plays the launcher sound, a clip drawn at random, for every rocket GameManager announces.
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class AudioSelect : public engine::Component {
public:
    engine::AudioSource* audioSource = nullptr;
    std::vector<engine::AudioClip*> AudioClips;

    void Start() override;
    void OnDestroy() override;
    void PlayAudio();

private:
    bool subscribed = false;
};
