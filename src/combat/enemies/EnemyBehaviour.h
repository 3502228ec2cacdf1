#pragma once
// An enemy: shoots on a random timer, dies when struck by a layer-8 body or when its floor goes,
// and is removed 5 s later.
#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>

namespace engine {
class Animator;
class Collider;
}  // namespace engine

class EnemyShoot;

class EnemyBehaviour : public engine::Component {
public:
    static constexpr int BLAST_LAYER = 8;
    static constexpr float REMOVE_DELAY = 5.f;
    static constexpr const char* SHOOT_STATE = "Shoot";

    EnemyShoot* enemyShoot = nullptr;  // scene field "EnemyShoot"
    engine::Animator* animator = nullptr;
    engine::Collider* capsuleCollider = nullptr;
    float ShootTimerMin = 1.f;
    float ShootTimerMax = 2.f;
    float shootTimer = 0.f;
    engine::RaycastHit floorHit;
    uint32_t floorLayerMask = 0;
    float maxDistance = 1.2f;
    bool stop = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void Shoot();
    void ShootEvent();
    engine::Routine SpawnBulletAsync();
    void SetShootTimer();
    engine::Routine Remove();
};
