/*
 * Runs a shot as a coroutine: pose the arm, start the smoke, cast the aim ray, launch a pooled
 * rocket, then ask the level for slow motion. The trigger handlers keep onFinishLine, which picks
 * the ray's mask and whether the rocket becomes a final bullet. The ray's outcome stays in
 * raycastHit and bulletDistance, and both must agree before time is slowed.
 */
#include "combat/shooter/ShootScript.h"

#include "combat/LevelPlayBase.h"
#include "combat/projectiles/BulletCollision.h"
#include "combat/projectiles/BulletsPooling.h"
#include "engine/core/Coordinates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Inject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>

engine::Notification<>& ShootScript::ShotFired() {
    static engine::Notification<> notification;
    return notification;
}

void ShootScript::Start() { engine::di::Inject(this); }

void ShootScript::SpawnBullet() { StartCoroutine(SpawnBulletAsync()); }

engine::Routine ShootScript::SpawnBulletAsync() {
    co_await engine::WaitForEndOfFrame{};
    // The pose comes before the muzzle is read, so a muzzle carried by the arm aims from the
    // straightened position.
    StraightenArm();

    // Drops the stop still pending from an earlier shot; a second shot 1 s after the first would
    // otherwise lose its smoke after 0.5 s.
    CancelInvoke("StopSmoke");
    if (engine::IsAlive(BazookaSmoke)) BazookaSmoke->Play();
    Invoke("StopSmoke", SMOKE_SECONDS);

    if (!engine::IsAlive(ShootingPoint)) co_return;
    engine::Transform* muzzle = ShootingPoint->transform();
    glm::vec3 origin = muzzle->Position();
    glm::vec3 direction = muzzle->Forward();

    engine::RaycastHit hit;
    bool hitSomething = engine::Physics::Raycast(origin, direction, hit, engine::Physics::INFINITE_DISTANCE,
                                                 onFinishLine ? finishShootMask : criticalShootMask);
    // A miss replaces the previous shot's hit but leaves bulletDistance as it was, which is why
    // the slow-motion test also asks bulletTime().
    raycastHit = hitSomething ? hit : engine::RaycastHit{};
    if (hitSomething) {
        if (onFinishLine) {
            bulletDistance = true;
            selectedFinish = hit.collider->gameObject();
        } else {
            // The limit itself is excluded: with MaxBulletTimeDistance 10, a hit at 9.9 counts and
            // one at 10 does not.
            bulletDistance = glm::distance(origin, hit.point) < static_cast<float>(MaxBulletTimeDistance);
        }
    }

    BulletsPooling* pool = BulletsPooling::Instance;
    engine::GameObject* rocket = engine::IsAlive(pool) ? pool->GetBullet(false) : nullptr;
    if (rocket) {
        // The rocket is placed and set up while waiting to be activated, so it does not become
        // active at its old place.
        rocket->transform()->SetPositionAndRotation(origin, muzzle->Rotation());
        if (auto* bullet = rocket->GetComponent<BulletCollision>()) {
            bullet->StartMoving();
            if (onFinishLine) bullet->MakeFinalBullet();
        }
        rocket->SetActive(true);
        ShotFired().Raise();
        if (engine::IsAlive(gameManager)) gameManager->PlayRocketAudio();
    }

    if (bulletTime() && bulletDistance && engine::IsAlive(gameManager)) gameManager->SlowDownTime();
}

void ShootScript::StraightenArm() {
    // The shorter list sets the count, so a bone without a rotation keeps its pose.
    size_t n = std::min(ArmBones.size(), ArmRotation.size());
    for (size_t i = 0; i < n; ++i)
        if (engine::IsAlive(ArmBones[i])) ArmBones[i]->transform()->SetLocalRotation(engine::EulerToQuat(ArmRotation[i]));
}

void ShootScript::StopSmoke() {
    if (engine::IsAlive(BazookaSmoke)) BazookaSmoke->Stop();
}

void ShootScript::OnTriggerEnter(engine::Collider* other) {
    if (engine::IsAlive(other) && other->gameObject()->Layer() == FINISH_LAYER) onFinishLine = true;
}

void ShootScript::OnTriggerExit(engine::Collider* other) {
    if (!engine::IsAlive(other) || other->gameObject()->Layer() != FINISH_LAYER) return;
    selectedFinish = nullptr;
    onFinishLine = false;
}
