#include "combat/shooter/ImpulseScript.h"

#include "combat/LevelPlayBase.h"
#include "combat/destruction/BonusCubeDestruction.h"
#include "combat/shooter/ShootScript.h"
#include "engine/core/Coordinates.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <utility>
#include <vector>

void ImpulseScript::Start() {
    // A player placed by a template cannot name the scene's manager; without one a fall would
    // never end the level.
    if (!engine::IsAlive(gameManager)) gameManager = engine::FindObjectOfType<LevelPlayBase>();
    if (engine::IsAlive(PlayerRigidBody)) PlayerRigidBody->SetMaxAngularVelocity(static_cast<float>(MaxAngularVelocity));
}

void ImpulseScript::FixedUpdate() {
    unsharedImpulse = false;
    steppedTime += engine::Time::FixedDeltaTime();
    ++stepsSinceFrame;
    if (stepsSinceShot < SHOT_STEPS) ++stepsSinceShot;
}

void ImpulseScript::Update() {
    if (engine::IsAlive(PlayerRigidBody)) {
        HoldToSpeedCap();
        glm::vec3 v = PlayerRigidBody->Velocity();
        float speed = glm::length(v);
        if (!unsharedImpulse && speed > cruiseSpeed && speed > 0.f) PlayerRigidBody->SetVelocity(v * (cruiseSpeed / speed));
        // Lying still starts no new contact, yet the body rests on something: the next shot may lift.
        restFrames = speed < REST_SPEED ? restFrames + 1 : 0;
        if (restFrames >= REST_FRAMES) shootUp = true;
    }
    // Development shortcut: win at once.
    if (engine::Input::GetKeyDown("f1")) {
        if (BonusCubeDestruction* cube = engine::FindObjectOfType<BonusCubeDestruction>()) cube->Break(false);
    }
    if (takesTaps && engine::Input::GetMouseButtonDown(0)) ApplyForcesToPlayer();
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
    unsharedImpulse = true;
    stepsSinceShot = 0;
    restFrames = 0;
    engine::Transform* t = transform();
    glm::vec3 at = t->Position();
    if (shootUp && at.y <= MaxYValue) {
        shootUp = false;
        float z = std::fmod(t->EulerAngles().z, 360.f);
        if (z < 0.f) z += 360.f;
        // Turned over (launcher pointing up or back): a stronger lift to get back into the course.
        // Read back from the rotation, an angle of exactly 90 or 359 comes out a few ulps to either
        // side, so the ends are held off by a hair.
        constexpr float EDGE = 1e-3f;
        bool turnedOver = z > 90.f + EDGE && z < 359.f - EDGE;
        float lift = turnedOver ? 4.f * static_cast<float>(VerticalForce) : static_cast<float>(VerticalForce);
        PlayerRigidBody->AddForceAtPosition(engine::VEC_UP * lift, at, engine::ForceMode::Impulse);
    }
    glm::vec3 recoil = t->Right() * (static_cast<float>(HorizontalForce) * direction);
    PlayerRigidBody->AddForceAtPosition(recoil, at, engine::ForceMode::Impulse);
    PlayerRigidBody->AddTorque(engine::VEC_FORWARD * static_cast<float>(TorqueForce), engine::ForceMode::Impulse);
}

void ImpulseScript::HoldToSpeedCap() {
    // A contact can hand the ragdoll far more speed within one step than the cap allows (a heavy
    // swinging body driving into it); the body is put back where its capped speed could have taken it.
    glm::vec3 now = transform()->Position();
    if (hasLastPosition && stepsSinceFrame > 0 && stepsSinceShot >= SHOT_STEPS) {
        float most = FLING_SLACK * cruiseSpeed * static_cast<float>(stepsSinceFrame) * engine::Time::FixedDeltaTime() + 0.05f;
        glm::vec3 moved = now - lastPosition;
        float distance = glm::length(moved);
        if (distance > most) {
            MoveBody(moved * (most / distance) - moved);
            auto cap = [this](engine::Rigidbody* body) {
                if (!engine::IsAlive(body)) return;
                glm::vec3 v = body->Velocity();
                float speed = glm::length(v);
                if (speed > cruiseSpeed) body->SetVelocity(v * (cruiseSpeed / speed));
            };
            cap(PlayerRigidBody);
            for (engine::Rigidbody* bone : BonesCollection) cap(bone);
            now = transform()->Position();
        }
    }
    lastPosition = now;
    hasLastPosition = true;
    stepsSinceFrame = 0;
}

void ImpulseScript::MoveBody(const glm::vec3& offset) {
    // Targets first: moving the root may carry its children's transforms along.
    std::vector<std::pair<engine::Rigidbody*, glm::vec3>> targets;
    if (engine::IsAlive(PlayerRigidBody)) targets.emplace_back(PlayerRigidBody, PlayerRigidBody->transform()->Position() + offset);
    for (engine::Rigidbody* bone : BonesCollection)
        if (engine::IsAlive(bone)) targets.emplace_back(bone, bone->transform()->Position() + offset);
    for (auto& [body, at] : targets) body->SetPosition(at);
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

void ImpulseScript::Revive() {
    StopPlayer();
    hasLastPosition = false;
    unsharedImpulse = false;
    stepsSinceShot = SHOT_STEPS;
    restFrames = 0;
    touchedSinceShot = false;
    SetEnabled(true);
    if (engine::IsAlive(shootScript)) shootScript->SetEnabled(true);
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
    cube->Break(true);
    KillPlayer();
}
