/*
 * Watches the player's body after each frame's updates and records the pose of the root and bones
 * whenever it rests in a suitable place. Start collects the bodies, the first LateUpdate lists the
 * course, and later ones test stillness, footing and hazards before keeping a pose. PutBack
 * restores that pose and starts the grace time, which LateUpdate then counts down.
 */
#include "level/reward/PlayerRestPoint.h"

#include "combat/enemies/EnemyBehaviour.h"
#include "combat/projectiles/BulletsPooling.h"
#include "combat/shooter/ImpulseScript.h"
#include "combat/track/WaterPlane.h"
#include "engine/core/Coordinates.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include <algorithm>

void PlayerRestPoint::Start() {
    if (!engine::IsAlive(impulseScript)) impulseScript = engine::FindObjectOfType<ImpulseScript>();
    if (!engine::IsAlive(impulseScript)) return;
    if (engine::IsAlive(impulseScript->PlayerRigidBody)) bodies.push_back(impulseScript->PlayerRigidBody);
    for (engine::Rigidbody* bone : impulseScript->BonesCollection)
        if (engine::IsAlive(bone)) bodies.push_back(bone);
    // Entry i of kept belongs to entry i of bodies. The body list does not change after Start, and
    // dead bodies are skipped, not removed, so the pairing holds.
    kept.resize(bodies.size());
}

void PlayerRestPoint::GatherCourse() {
    // The course stands still: its tops and deadly obstacles are listed once, when it is in place.
    gathered = true;
    for (engine::Collider* c : engine::FindObjectsOfType<engine::Collider>()) {
        if (c->IsTrigger() || !c->Enabled()) continue;
        int layer = c->gameObject()->Layer();
        if (layer == DEADLY_LAYER) {
            deadly.push_back(c);
            continue;
        }
        // Leaves out things that can move, such as colliders with a rigidbody, and water, which is
        // no footing.
        if (layer != GROUND_LAYER || c->AttachedRigidbody() || c->gameObject()->GetComponentInParent<WaterPlane>()) continue;
        glm::vec3 lo, hi;
        if (c->GetWorldBounds(lo, hi)) tops.push_back({lo.x, hi.x, hi.y});
    }
}

void PlayerRestPoint::LateUpdate() {
    if (!gathered) GatherCourse();
    // Runs before the early returns below, so the grace also passes while the impulse script is
    // disabled. It counts game time and stands still when that is frozen.
    if (graceLeft > 0.f) {
        graceLeft -= engine::Time::DeltaTime();
        RetireEnemyBullets();
    }
    if (bodies.empty() || !engine::IsAlive(impulseScript) || !impulseScript->Enabled()) return;
    engine::Rigidbody* root = bodies.front();
    if (!engine::IsAlive(root)) return;
    // One faster frame resets the count. With the defaults, the tenth frame in a row below 0.5 is
    // the first that can replace the pose.
    stillFrames = glm::length(root->Velocity()) < restSpeed ? stillFrames + 1 : 0;
    // The pose the level starts in counts, so a body that never came to rest goes back to the start.
    if (hasPose && stillFrames < restFrames) return;
    glm::vec3 at = impulseScript->transform()->Position();
    const Top* top = TopUnder(at);
    if (hasPose && (!top || NearDeadlyObstacle(at, top->top))) return;
    KeepPose();
}

void PlayerRestPoint::KeepPose() {
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (!engine::IsAlive(bodies[i])) continue;
        engine::Transform* t = bodies[i]->transform();
        kept[i] = {t->Position(), t->Rotation()};
    }
    hasPose = true;
}

// A top from x 2 to 10 at height 3 accepts a root between x 2.4 and 9.6 and between y 2.8 and 5.5.
// Where several fit, the highest wins.
const PlayerRestPoint::Top* PlayerRestPoint::TopUnder(const glm::vec3& at) const {
    const Top* best = nullptr;
    for (const Top& t : tops) {
        if (at.x < t.x0 + TOP_EDGE || at.x > t.x1 - TOP_EDGE) continue;
        if (at.y < t.top - 0.2f || at.y > t.top + MOST_ABOVE_TOP) continue;
        if (!best || t.top > best->top) best = &t;
    }
    return best;
}

bool PlayerRestPoint::NearDeadlyObstacle(const glm::vec3& at, float top) const {
    // Sideways clearance covers a saw's swing, which its bounds of the moment do not show.
    for (engine::Collider* c : deadly) {
        if (!engine::IsAlive(c) || !c->Enabled() || !c->gameObject()->ActiveInHierarchy()) continue;
        glm::vec3 lo, hi;
        if (!c->GetWorldBounds(lo, hi)) continue;
        // With 3 metres of clearance, an obstacle spanning x 10 to 12 rules out positions from 7
        // to 15.
        bool beside = at.x >= lo.x - hazardClearance && at.x <= hi.x + hazardClearance;
        bool level = hi.y >= top - 0.5f && lo.y <= top + MOST_ABOVE_TOP + 1.f;
        if (beside && level) return true;
    }
    return false;
}

// Gives the origin until a pose is kept, so check HasPose first.
glm::vec3 PlayerRestPoint::KeptRootPosition() const { return kept.empty() ? glm::vec3(0.f) : kept.front().position; }

void PlayerRestPoint::PutBack() {
    if (!hasPose || !engine::IsAlive(impulseScript)) return;
    // The same lift for each body keeps the bones in place relative to the root.
    glm::vec3 lift = engine::VEC_UP * dropHeight;
    for (size_t i = 0; i < bodies.size(); ++i) {
        engine::Rigidbody* body = bodies[i];
        if (!engine::IsAlive(body)) continue;
        body->SetPosition(kept[i].position + lift);
        body->SetRotation(kept[i].rotation);
        body->SetVelocity(glm::vec3(0.f));
        body->SetAngularVelocity(glm::vec3(0.f));
        body->WakeUp();
    }
    impulseScript->Revive();
    // The restored body has to lie still for the full count again before its pose replaces the
    // kept one.
    stillFrames = 0;
    graceLeft = graceTime;
    RetireEnemyBullets();
    HoldEnemyFire();
}

void PlayerRestPoint::RetireEnemyBullets() {
    BulletsPooling* pool = BulletsPooling::Instance;
    if (!engine::IsAlive(pool)) return;
    for (engine::GameObject* bullet : pool->EnemyBulletsPool)
        if (engine::IsAlive(bullet) && bullet->ActiveSelf()) bullet->SetActive(false);
}

void PlayerRestPoint::HoldEnemyFire() {
    // An enemy whose shot is under way fires all the same; the grace retires that bullet.
    for (EnemyBehaviour* enemy : engine::FindObjectsOfType<EnemyBehaviour>())
        if (!enemy->stop) enemy->shootTimer = std::max(enemy->shootTimer, graceTime);
}
