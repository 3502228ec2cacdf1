#pragma once
// The coin counter answers each coin that reaches it: a short pop of its scale and a coin sound.
// It only reads the balance, so coin payouts keep their own timing.
#include "engine/core/Component.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

class LevelPlayBase;

class CoinCounterFeedback : public engine::Component {
public:
    LevelPlayBase* gameManager = nullptr;
    engine::GameObject* counter = nullptr;  // what pops; this object when unset
    engine::AudioSource* audioSource = nullptr;
    engine::AudioClip* coinClip = nullptr;
    float popScale = 1.25f;
    float popDuration = 0.22f;  // seconds of real time

    void LateUpdate() override;
    bool Popping() const { return remaining > 0.f; }

private:
    void Pop();
    engine::GameObject* Target();
    bool primed = false;
    int32_t seen = 0;
    float remaining = 0.f;
    glm::vec3 rest{1.f};
};
