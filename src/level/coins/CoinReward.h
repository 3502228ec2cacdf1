#pragma once
// A reward placed in a level: struck by a layer-8 body it bursts into coins or, as a finish
// multiplier, multiplies the coins collected in the level. Pays at most once.
#include "combat/destruction/IBonusReward.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class GameObject;
}

class CoinReward : public engine::Component, public IBonusReward {
public:
    static constexpr int HIT_LAYER = 8;

    int32_t coinsReward = 0;
    bool multiplier = false;
    int32_t multiplierValue = 1;
    engine::GameObject* CoinPrefab = nullptr;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void GiveReward() override;

private:
    void Touched(engine::GameObject* other);
};
