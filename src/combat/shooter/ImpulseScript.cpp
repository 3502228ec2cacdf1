#include "combat/shooter/ImpulseScript.h"

#include "combat/destruction/BonusCubeDestruction.h"
#include "combat/shooter/ShootScript.h"
#include "engine/core/Coordinates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "level/GameManager.h"
#include "level/SceneObjects.h"
#include "level/coins/CoinReward.h"

#include <glm/geometric.hpp>

#include <cmath>

void ImpulseScript::Start() {
    // A player placed by a template cannot name the scene's manager; without one a fall would
    // never end the level.
    if (!engine::IsAlive(gameManager)) gameManager = level::FindObjectOfType<GameManager>();
    if (engine::IsAlive(PlayerRigidBody)) PlayerRigidBody->SetMaxAngularVelocity(static_cast<float>(MaxAngularVelocity));
}

void ImpulseScript::Update() {
    if (engine::IsAlive(PlayerRigidBody)) {
        glm::vec3 v = PlayerRigidBody->Velocity();
        float speed = glm::length(v);
        if (speed > cruiseSpeed && speed > 0.f) PlayerRigidBody->SetVelocity(v * (cruiseSpeed / speed));
    }
    // Development shortcut: win at once.
    if (engine::Input::GetKeyDown("f1")) {
        if (BonusCubeDestruction* cube = level::FindObjectOfType<BonusCubeDestruction>()) cube->DestroySelf();
    }
    if (engine::Input::GetMouseButtonDown(0)) ApplyForcesToPlayer();
    if (transform()->Position().y <= FALL_HEIGHT) {
        StopPlayer();
        if (engine::IsAlive(shootScript)) shootScript->SetEnabled(false);
        SetEnabled(false);
        if (engine::IsAlive(gameManager)) gameManager->Lose();
    }
}

void ImpulseScript::ApplyForcesToPlayer() {
    touchedSinceShot = false;
    StopPlayer();
    AddForce(1.f);
    if (engine::IsAlive(shootScript)) shootScript->StartCoroutine(shootScript->SpawnBulletAsync());
}

void ImpulseScript::AddForce(float direction) {
    if (!engine::IsAlive(PlayerRigidBody)) return;
    engine::Transform* t = transform();
    glm::vec3 at = t->Position();
    if (shootUp && at.y <= MaxYValue) {
        shootUp = false;
        float z = std::fmod(t->EulerAngles().z, 360.f);
        if (z < 0.f) z += 360.f;
        // Turned over (launcher pointing up or back): a stronger lift to get back into the course.
        float lift = (z > 90.f && z < 359.f) ? 4.f * static_cast<float>(VerticalForce) : static_cast<float>(VerticalForce);
        PlayerRigidBody->AddForceAtPosition(engine::VEC_UP * lift, at, engine::ForceMode::Impulse);
    }
    glm::vec3 recoil = t->Right() * (static_cast<float>(HorizontalForce) * direction);
    PlayerRigidBody->AddForceAtPosition(recoil, at, engine::ForceMode::Impulse);
    PlayerRigidBody->AddTorque(engine::VEC_FORWARD * static_cast<float>(TorqueForce), engine::ForceMode::Impulse);
}

void ImpulseScript::StopPlayer() {
    auto stop = [](engine::Rigidbody* body) {
        if (!engine::IsAlive(body)) return;
        body->SetVelocity(glm::vec3(0.f));
        body->SetAngularVelocity(glm::vec3(0.f));
    };
    stop(PlayerRigidBody);
    for (engine::Rigidbody* bone : BonesCollection) stop(bone);
}

void ImpulseScript::KillPlayer() {
    StopPlayer();
    if (engine::FixedJoint* joint = gameObject()->GetComponent<engine::FixedJoint>()) engine::Object::Destroy(joint);
    if (engine::IsAlive(PlayerRigidBody)) engine::Object::Destroy(PlayerRigidBody);
    if (engine::IsAlive(shootScript)) shootScript->SetEnabled(false);
    SetEnabled(false);
}

void ImpulseScript::OnCollisionEnter(const engine::Collision& collision) {
    shootUp = true;
    touchedSinceShot = true;
    if (!engine::IsAlive(collision.collider)) return;
    engine::GameObject* touched = collision.collider->gameObject();
    if (touched->Layer() != BONUS_CUBE_LAYER || finishLineCollision) return;
    auto* cube = touched->GetComponent<BonusCubeDestruction>();
    if (!cube) return;
    finishLineCollision = true;
    cube->DestroySelf();
    if (auto* reward = touched->GetComponent<CoinReward>()) reward->GiveReward();
    if (engine::Transform* block = touched->transform()->Parent()) engine::Object::Destroy(block->gameObject());
    KillPlayer();
}
