#pragma once
// A spawned coin: bursts out of its reward, then flies to the "CoinCollect" object and pays one coin.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

class CoinController : public engine::Component {
public:
    static constexpr const char* COLLECT_TAG = "CoinCollect";
    static constexpr float SPIN_DEGREES_PER_FRAME = 2.f;
    static constexpr float FLIGHT_RATE = 1.5f;  // 1 / 1.5 = 2/3 s of scaled time to the counter
    static constexpr float BURST_SECONDS = 0.5f;

    engine::GameObject* CoinCollect = nullptr;
    bool moveToPosition = false;
    float alpha = 0.f;

    void Start() override;
    void Update() override;
    void SpawnMovement(const glm::vec3& origin);
};
