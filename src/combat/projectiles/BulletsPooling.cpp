#include "combat/projectiles/BulletsPooling.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"

BulletsPooling* BulletsPooling::Instance = nullptr;

void BulletsPooling::Awake() { LoadPools(); }

void BulletsPooling::OnDestroy() {
    // The slot must not outlive the scene that owned it.
    if (Instance == this) Instance = nullptr;
}

namespace {

void Fill(std::vector<engine::GameObject*>& pool, engine::GameObject* prefab, int32_t count) {
    if (!engine::IsAlive(prefab)) return;
    for (int32_t i = 0; i < count; ++i) {
        engine::GameObject* copy = engine::Instantiate(prefab);
        copy->SetActive(false);
        pool.push_back(copy);
    }
}

engine::GameObject* FirstFree(const std::vector<engine::GameObject*>& pool, int32_t size) {
    size_t n = std::min(pool.size(), static_cast<size_t>(std::max(size, 0)));
    for (size_t i = 0; i < n; ++i)
        if (engine::IsAlive(pool[i]) && !pool[i]->ActiveInHierarchy()) return pool[i];
    return nullptr;
}

}  // namespace

void BulletsPooling::LoadPools() {
    Instance = this;
    PlayerBulletsPool.clear();
    EnemyBulletsPool.clear();
    ExplosionPool.clear();
    ExplosionRadiusPool.clear();
    Fill(PlayerBulletsPool, PlayerBulletPrefab, PlayerBulletsPoolSize);
    Fill(EnemyBulletsPool, EnemyBulletPrefab, EnemyBulletsPoolSize);
    Fill(ExplosionPool, ExplosionPrefab, ExplosionPoolSize);
    // SplashPool alone is not cleared: a scene may store splashes in it, and new ones are appended
    // to those. Nothing in the game takes a splash, so only the pool's length shows the difference.
    Fill(SplashPool, SplashPrefab, SplashPoolSize);
    Fill(ExplosionRadiusPool, ExplosionRadiusPrefab, ExplosionRadiusPoolSize);
}

engine::GameObject* BulletsPooling::GetBullet(bool enemy) {
    return enemy ? FirstFree(EnemyBulletsPool, EnemyBulletsPoolSize) : FirstFree(PlayerBulletsPool, PlayerBulletsPoolSize);
}

engine::GameObject* BulletsPooling::GetExplosion() { return FirstFree(ExplosionPool, ExplosionPoolSize); }

engine::GameObject* BulletsPooling::GetExplosionRadius() { return FirstFree(ExplosionRadiusPool, ExplosionRadiusPoolSize); }

engine::GameObject* BulletsPooling::GetSplash() { return FirstFree(SplashPool, SplashPoolSize); }
