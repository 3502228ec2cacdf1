#include "combat/enemies/EnemyBehaviour.h"

#include "combat/enemies/EnemyShoot.h"
#include "engine/anim/Animator.h"
#include "engine/core/Coordinates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

#include <algorithm>

void EnemyBehaviour::Start() { SetShootTimer(); }

void EnemyBehaviour::Update() {
    if (stop) return;
    shootTimer -= engine::Time::DeltaTime();
    if (shootTimer <= 0.f) Shoot();

    floorHit = engine::RaycastHit{};
    bool onFloor = engine::Physics::Raycast(transform()->Position(), -engine::VEC_UP, floorHit, maxDistance, floorLayerMask);
    if (onFloor) return;
    if (engine::IsAlive(capsuleCollider)) capsuleCollider->SetEnabled(false);
    if (engine::IsAlive(enemyShoot)) enemyShoot->SetEnabled(false);
    stop = true;
    if (engine::IsAlive(animator)) animator->SetEnabled(false);
    StartCoroutine(Remove());
}

void EnemyBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    if (!engine::IsAlive(collision.gameObject) || collision.gameObject->Layer() != BLAST_LAYER) return;
    if (engine::IsAlive(animator)) animator->SetEnabled(false);
    StartCoroutine(Remove());
}

void EnemyBehaviour::Shoot() {
    if (!engine::IsAlive(animator)) return;
    // Asked every frame until the shot resets the timer: a shot already under way goes on, or it
    // would restart each frame and never reach its shot moment.
    if (animator->CurrentState() == SHOOT_STATE && !animator->IsFinished()) return;
    animator->Play(SHOOT_STATE);
}

void EnemyBehaviour::ShootEvent() { StartCoroutine(SpawnBulletAsync()); }

engine::Routine EnemyBehaviour::SpawnBulletAsync() {
    co_await engine::WaitForEndOfFrame{};
    if (engine::IsAlive(enemyShoot)) enemyShoot->SpawnBullet();
    SetShootTimer();
}

void EnemyBehaviour::SetShootTimer() {
    // Both ends included; a range given upside down is read the right way round.
    float lo = std::min(ShootTimerMin, ShootTimerMax), hi = std::max(ShootTimerMin, ShootTimerMax);
    shootTimer = engine::Random::Range(lo, hi);
}

engine::Routine EnemyBehaviour::Remove() {
    co_await engine::WaitForSeconds{REMOVE_DELAY};
    engine::Object::Destroy(gameObject());
}
