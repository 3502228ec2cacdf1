/*
 * Takes an inactive enemy bullet from the shared pool, places it at the muzzle and launches it;
 * without a pool, a muzzle or a free bullet the shot is dropped.
 */
#include "combat/enemies/EnemyShoot.h"

#include "combat/projectiles/BulletCollision.h"
#include "combat/projectiles/BulletsPooling.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void EnemyShoot::SpawnBullet() {
    BulletsPooling* pool = BulletsPooling::Instance;
    if (!engine::IsAlive(pool) || !engine::IsAlive(ShootingPoint)) return;
    engine::GameObject* bullet = pool->GetBullet(true);
    if (!bullet) return;
    engine::Transform* muzzle = ShootingPoint->transform();
    bullet->transform()->SetPositionAndRotation(muzzle->Position(), muzzle->Rotation());
    if (auto* flight = bullet->GetComponent<BulletCollision>()) flight->StartMoving();
    // Switched on last, so the bullet is already in place when its OnEnable starts the lifetime.
    bullet->SetActive(true);
}
