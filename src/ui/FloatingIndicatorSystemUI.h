#pragma once
// A burst of pooled indicator icons that fly from a point to a target element in one second and
// go back to the pool when they arrive.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {
class GameObject;
}

namespace Framework::UI {

class FloatingIndicatorSystemUI : public engine::Component {
public:
    static constexpr int DEFAULT_SPAWN_COUNT = 15;
    static constexpr float FLIGHT_SECONDS = 1.f;

    // The element whose position the indicators fly to (read when each one is spawned).
    engine::GameObject* finishMovePoint = nullptr;
    // Template of one indicator.
    engine::GameObject* indicatorPrefab = nullptr;
    std::string indicatorPoolKey;
    int indicatorSpawnCount = DEFAULT_SPAWN_COUNT;

    // Creates the indicator pool.
    void Start() override;
    // One indicator from `pos` to the target.
    void Spawn(const glm::vec3& pos);
    // `_count` indicators, each from a random point inside the unit circle around the origin
    // (plane z = 0); `pos` is not used.
    void SpawnRandomMultiply(const glm::vec3& pos, int _count);
};

}  // namespace Framework::UI
