/*
 * Moves a launched projectile and retires it on contact, on leaving the play area or when its
 * lifetime ends. On contact an explosive one first places a pooled effect, then adds a blast body
 * or, as the final bullet, breaks the bonus cube it struck. These ends all meet in
 * DestructionTimer, which resets the flags and switches the object off for reuse.
 */
#include "combat/projectiles/BulletCollision.h"

#include "combat/destruction/BonusCubeDestruction.h"
#include "combat/projectiles/BulletsPooling.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

#include <glm/gtc/quaternion.hpp>

void BulletCollision::OnEnable() { StartCoroutine(Destruct()); }

engine::Routine BulletCollision::Destruct() {
    co_await engine::WaitForSeconds{LIFETIME};
    DestructionTimer();
}

void BulletCollision::Update() {
    if (!moving) return;
    engine::Transform* t = transform();
    t->SetPosition(t->Position() + t->Forward() * (Speed * engine::Time::DeltaTime()));
}

void BulletCollision::DestructionTimer() {
    // Both flags are cleared before the object becomes free, so whoever takes it next has to set
    // them again.
    moving = false;
    finalBullet = false;
    gameObject()->SetActive(false);
}

void BulletCollision::OnCollisionEnter(const engine::Collision& collision) {
    // Already retired by an earlier report of the same step.
    if (!gameObject()->ActiveInHierarchy()) return;
    BulletsPooling* pool = BulletsPooling::Instance;
    if (Explosion && engine::IsAlive(pool)) {
        // The blast and the cube break both depend on getting a free effect here.
        if (engine::GameObject* effect = pool->GetExplosion()) {
            glm::vec3 at = transform()->Position();
            // The w part comes first in this constructor, so the effect stands unrotated whatever
            // the bullet's heading.
            effect->transform()->SetPositionAndRotation(at, glm::quat(1, 0, 0, 0));
            effect->SetActive(true);
            if (!finalBullet) {
                if (engine::GameObject* blast = pool->GetExplosionRadius()) {
                    blast->transform()->SetPosition(at);
                    blast->SetActive(true);
                }
            } else if (engine::IsAlive(collision.collider)) {
                engine::GameObject* struck = collision.collider->gameObject();
                // Other struck objects have no such component and are left alone.
                if (auto* cube = struck->GetComponent<BonusCubeDestruction>()) cube->Break(false);
            }
        }
    }
    DestructionTimer();
}

void BulletCollision::OnTriggerExit(engine::Collider* other) {
    // The activity check ignores an exit reported after the bullet has already retired.
    if (engine::IsAlive(other) && other->gameObject()->Layer() == PLAY_AREA_LAYER && gameObject()->ActiveInHierarchy())
        DestructionTimer();
}
