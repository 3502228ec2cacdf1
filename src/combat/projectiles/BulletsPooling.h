#pragma once
// The scene's projectile and effect pools, built once when the component wakes. An entry is free
// exactly while its object is inactive; callers activate what they take.
#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

class BulletsPooling : public engine::Component {
public:
    // The pool owner of the current scene (the last one to wake).
    static BulletsPooling* Instance;

    engine::GameObject* PlayerBulletPrefab = nullptr;
    engine::GameObject* EnemyBulletPrefab = nullptr;
    engine::GameObject* ExplosionPrefab = nullptr;
    engine::GameObject* ExplosionRadiusPrefab = nullptr;
    engine::GameObject* SplashPrefab = nullptr;
    int32_t PlayerBulletsPoolSize = 0;
    int32_t EnemyBulletsPoolSize = 0;
    int32_t ExplosionPoolSize = 0;
    int32_t ExplosionRadiusPoolSize = 0;
    int32_t SplashPoolSize = 0;
    std::vector<engine::GameObject*> PlayerBulletsPool;
    std::vector<engine::GameObject*> EnemyBulletsPool;
    std::vector<engine::GameObject*> ExplosionPool;
    std::vector<engine::GameObject*> ExplosionRadiusPool;
    std::vector<engine::GameObject*> SplashPool;

    void Awake() override;
    void OnDestroy() override;

    void LoadPools();
    engine::GameObject* GetBullet(bool enemy);
    engine::GameObject* GetExplosion();
    engine::GameObject* GetExplosionRadius();
    engine::GameObject* GetSplash();
};
