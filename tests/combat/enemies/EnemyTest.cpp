/*
 * Runs enemies, their bullets and the player in a simulated world and checks how shooting, dying
 * and losing play out over game time. The fixture fills the pools and lays a floor; tests then
 * spawn copies of the enemy template, step frames and read public fields or count the active
 * bullets. A shot goes from the timer through the "Shoot" animation state to its event, which
 * launches a pooled bullet, and tests enter that chain at the timer, the animation or the event
 * itself.
 */
#include "../CombatTestWorld.h"

#include "combat/enemies/EnemyBehaviour.h"
#include "combat/enemies/EnemyShoot.h"
#include "combat/enemies/PlayerCollisions.h"
#include "combat/projectiles/BulletCollision.h"
#include "combat/projectiles/BulletsPooling.h"
#include "combat/shooter/ImpulseScript.h"
#include "combat/shooter/ShootScript.h"
#include "engine/anim/Animator.h"
#include "engine/core/Coordinates.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "level/GameManager.h"

#include <glm/geometric.hpp>

#include <algorithm>

using namespace engine;
using namespace combat_test;

namespace {

class EnemyTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        auto* go = GameObject::Create("Pools");
        // Kept off until the prefabs and sizes are set, because the pools are filled from those
        // fields when the object is switched on.
        go->SetActive(false);
        pool = go->AddComponent<BulletsPooling>();
        pool->PlayerBulletPrefab = Template("Prefabs/Projectiles/Rocket");
        pool->EnemyBulletPrefab = Template("Prefabs/Projectiles/EnemyBullet");
        pool->ExplosionPrefab = Template("Prefabs/Effects/Explosion");
        pool->ExplosionRadiusPrefab = Template("Prefabs/Effects/ExplosionRadius");
        pool->PlayerBulletsPoolSize = 1;
        pool->EnemyBulletsPoolSize = 4;
        pool->ExplosionPoolSize = 1;
        pool->ExplosionRadiusPoolSize = 1;
        go->SetActive(true);
        // Centred at -0.5 and 1 thick, so its top lies at y = 0 and it reaches from x = -15 to 15.
        floor = Box("Floor", {0, -0.5f, 0}, {30, 1, 4});
    }
    // Equal limits turn the random interval into an exact one. They are set before the first
    // frame, so the first interval drawn in play already uses them. A timer of 100 s keeps an
    // enemy from firing on its own during a test.
    EnemyBehaviour* Enemy(float timer, const glm::vec3& at = {0, 0.95f, 0}) {
        GameObject* go = Instantiate(Template("Prefabs/Enemies/Enemy"));
        go->transform()->SetPosition(at);
        auto* enemy = go->GetComponent<EnemyBehaviour>();
        enemy->ShootTimerMin = enemy->ShootTimerMax = timer;
        return enemy;
    }
    // Counts the bullets in flight, not the shots fired: one that has struck something is inactive
    // again and drops out of the sum.
    int BulletsOut() const {
        int n = 0;
        for (GameObject* b : pool->EnemyBulletsPool) n += b->ActiveSelf();
        return n;
    }
    BulletsPooling* pool = nullptr;
    GameObject* floor = nullptr;
};

// Frames are 0.02 s long. With a 2 s timer and the event 0.4 s into the animation, the shot is due
// at about 2.4 s: the checks at 2.32 s and 2.52 s lie on either side of it. The next is due about
// 2.4 s later, between the checks at 4.72 s and 5.12 s, and a count of 2 also needs the first
// bullet to be still flying.
TEST_F(EnemyTest, ShootsWhenItsTimerRunsOutAtTheAnimationsShotMoment) {
    EnemyBehaviour* enemy = Enemy(2.f);
    Frames(1);
    EXPECT_NEAR(enemy->shootTimer, 2.f, FRAME + 1e-4f);
    // The "Shoot" state starts when the timer runs out; its event launches the bullet 0.4 s in.
    Seconds(2.3f);
    EXPECT_EQ(BulletsOut(), 0);
    EXPECT_EQ(enemy->animator->CurrentState(), "Shoot");
    Seconds(0.2f);
    ASSERT_EQ(BulletsOut(), 1);
    GameObject* bullet = pool->EnemyBulletsPool[0];
    EXPECT_TRUE(bullet->GetComponent<BulletCollision>()->moving);
    // Both vectors have length 1, so a dot product of 1 means the bullet points along -x.
    EXPECT_NEAR(glm::dot(bullet->transform()->Forward(), glm::vec3(-1, 0, 0)), 1.f, 1e-4f);
    EXPECT_GT(enemy->shootTimer, 1.7f);  // a new interval was drawn
    // The next shot comes one interval (plus the animation up to its event) later.
    Seconds(2.2f);
    EXPECT_EQ(BulletsOut(), 1);
    Seconds(0.4f);
    EXPECT_EQ(BulletsOut(), 2);
}

// Starts the state by hand while the timer is far from done, so only the animation's event can
// launch the bullet. The timer check is tight enough to show the new draw: without one it would
// have run down to about 99.48, outside the 0.2 allowed.
TEST_F(EnemyTest, TheShotEventOfTheAnimationReachesTheEnemy) {
    EnemyBehaviour* enemy = Enemy(100.f);
    Frames(1);
    enemy->animator->Play("Shoot");
    Seconds(0.3f);
    EXPECT_EQ(BulletsOut(), 0);
    Seconds(0.2f);
    EXPECT_EQ(BulletsOut(), 1);
    EXPECT_NEAR(enemy->shootTimer, 100.f, 0.2f);  // drawn afresh at the shot
}

TEST_F(EnemyTest, ARocketKillsItAndItIsRemovedFiveSecondsLater) {
    EnemyBehaviour* enemy = Enemy(100.f, {6, 0.95f, 0});
    // Taken now because the enemy component goes away with its object, and the last check still
    // needs something to ask about.
    GameObject* go = enemy->gameObject();
    Frames(2);
    GameObject* rocket = pool->GetBullet(false);
    // A yaw of 90 degrees turns the rocket's forward axis to +x, towards the enemy at x = 6.
    rocket->transform()->SetPositionAndRotation({0, 1.2f, 0}, EulerToQuat({0, 90, 0}));
    rocket->GetComponent<BulletCollision>()->StartMoving();
    rocket->SetActive(true);
    int frames = 0;
    // Stops on the frame of the kill, which shows as the animator switching off, so the five
    // seconds below are counted from there. The limit of 60 frames ends the loop if the rocket
    // misses.
    while (enemy->animator->Enabled() && frames < 60) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(enemy->animator->Enabled());
    EXPECT_FALSE(rocket->ActiveSelf());
    // It stays in place with its standing collider until it goes.
    EXPECT_TRUE(enemy->capsuleCollider->Enabled());
    // This flag belongs to losing the floor, as the next test shows; a rocket kill leaves it
    // unset.
    EXPECT_FALSE(enemy->stop);
    Seconds(4.9f);
    EXPECT_TRUE(IsAlive(go));
    Seconds(0.2f);
    EXPECT_FALSE(IsAlive(go));
}

// Swaps the wide floor for a small crate with its top at the same height, then takes that away.
// Removal is again five seconds on: the object is alive at about 4.84 s and gone at about 5.14 s.
TEST_F(EnemyTest, LosingItsFloorPutsItOutOfPlayAndRemovesIt) {
    Object::Destroy(floor);
    GameObject* crate = Box("Crate", {0, -0.5f, 0}, {2, 1, 2});
    EnemyBehaviour* enemy = Enemy(0.5f);
    GameObject* go = enemy->gameObject();
    Frames(3);
    ASSERT_FALSE(enemy->stop);
    Object::Destroy(crate);
    Frames(2);
    EXPECT_TRUE(enemy->stop);
    EXPECT_FALSE(enemy->capsuleCollider->Enabled());
    EXPECT_FALSE(enemy->enemyShoot->Enabled());
    EXPECT_FALSE(enemy->animator->Enabled());
    Seconds(2.f);
    // The 0.5 s timer and the 0.4 s to the event would have fitted into these two seconds, so a
    // zero count does show that the enemy stopped shooting.
    EXPECT_EQ(BulletsOut(), 0);  // out of play: its timer no longer runs
    EXPECT_LT(go->transform()->Position().y, 0.f);  // it falls
    Seconds(2.8f);
    EXPECT_TRUE(IsAlive(go));
    Seconds(0.3f);
    EXPECT_FALSE(IsAlive(go));
}

TEST_F(EnemyTest, AShotWithAnEmptyPoolStillDrawsANewInterval) {
    pool->EnemyBulletsPoolSize = 0;
    EnemyBehaviour* enemy = Enemy(100.f);
    Frames(1);
    // A value no draw can give here, so reading 100 afterwards proves that a new interval was
    // drawn. The tolerance of 0.01 is less than one frame, so the new interval must not have
    // started to run down yet.
    enemy->shootTimer = -1;
    enemy->ShootEvent();
    Frames(1);
    EXPECT_EQ(BulletsOut(), 0);
    EXPECT_NEAR(enemy->shootTimer, 100.f, 0.01f);
}

struct HitCase {
    // Also becomes the end of the generated test's name, so it has to be unique and made of
    // letters and digits.
    const char* name;
    int layer;
    bool loses;
};

// Inherits the enemy fixture, so the pools and the floor are set up afresh for each layer.
class PlayerHitTest : public EnemyTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(PlayerHitTest, EnemyBulletsAndDeadlyObstaclesLoseTheLevel) {
    const HitCase& c = GetParam();
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject* player = Box("Player", {0, 20, 0}, {0.5f, 0.5f, 0.5f}, 10, true);
    auto* impulse = player->AddComponent<ImpulseScript>();
    impulse->PlayerRigidBody = player->GetComponent<Rigidbody>();
    auto* shooter = player->AddComponent<ShootScript>();
    auto* hits = player->AddComponent<PlayerCollisions>();
    hits->impulseScript = impulse;
    hits->shootScript = shooter;
    GameObject* other = Box("Other", {0, 20, 0}, {0.2f, 0.2f, 0.2f}, c.layer);
    Frames(1);
    player->GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
    // Calls the handler directly instead of waiting for a physics contact, which leaves the layer
    // of the other object as the one thing that varies. The remaining collision fields stay null
    // or empty.
    hits->OnCollisionEnter(Collision{other->GetComponent<Collider>(), nullptr, other, other->transform(), {}, {}});
    EXPECT_EQ(gm->LevelResult() == GameManager::Result::Lost, c.loses) << c.name;
    EXPECT_EQ(impulse->Enabled(), !c.loses);
    EXPECT_EQ(shooter->Enabled(), !c.loses);
    // Losing and vanishing are separate effects: the obstacle on layer 11 loses the level too, yet
    // stays active.
    EXPECT_EQ(other->ActiveSelf(), c.layer != 9);  // a bullet goes back to its pool
    if (c.loses) {
        EXPECT_EQ(player->GetComponent<Rigidbody>()->Velocity(), glm::vec3(0));
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, PlayerHitTest,
                         ::testing::Values(HitCase{"EnemyBullet", 9, true}, HitCase{"DeadlyObstacle", 11, true},
                                           HitCase{"Ground", 0, false}, HitCase{"Rocket", 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The win comes before the shot, so the bullet meets a level that is already decided. The strike
// must neither turn the result into a loss nor open the panel, which starts hidden so that opening
// it would show.
TEST_F(EnemyTest, AHitAfterTheWinLeavesTheLevelWon) {
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject* losePanel = GameObject::Create("LosePanel");
    losePanel->SetActive(false);
    gm->LosePanel = losePanel;
    GameObject* player = Instantiate(Template("Prefabs/Player/Player"));
    player->transform()->SetPosition({-4, 1.4f, 0});
    EnemyBehaviour* enemy = Enemy(100.f, {3, 0.95f, 0});
    Frames(30);
    gm->Win();  // the body goes limp
    enemy->ShootEvent();
    Seconds(1.5f);
    EXPECT_EQ(BulletsOut(), 0);  // it struck
    EXPECT_EQ(gm->LevelResult(), GameManager::Result::Won);
    EXPECT_FALSE(losePanel->ActiveSelf());
}

// The same loss as in the layer cases, but reached through real flight and contact: the bullet
// covers the 7 units from x = 3 to the player at x = -4.
TEST_F(EnemyTest, AnEnemyBulletFlyingIntoThePlayerLosesTheLevel) {
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject* player = Instantiate(Template("Prefabs/Player/Player"));
    player->transform()->SetPosition({-4, 1.4f, 0});
    EnemyBehaviour* enemy = Enemy(100.f, {3, 0.95f, 0});
    Frames(30);
    enemy->ShootEvent();
    Seconds(1.5f);
    EXPECT_EQ(gm->LevelResult(), GameManager::Result::Lost);
    EXPECT_FALSE(player->GetComponent<ImpulseScript>()->Enabled());
    EXPECT_EQ(BulletsOut(), 0);
}

}  // namespace

namespace {

TEST_F(EnemyTest, AnIdleEnemyStandsUprightOnItsFloor) {
    EnemyBehaviour* enemy = Enemy(100.f, {2, 0.95f, 0});
    // Longer than the five seconds an enemy out of play takes to be removed, so one that wrongly
    // lost its floor would already be gone.
    Seconds(6.f);
    ASSERT_TRUE(IsAlive(enemy));
    Transform* root = enemy->transform();
    Transform* head = root->Find("Ragdoll.Head");
    Transform* hips = root->Find("Ragdoll.Hips");
    ASSERT_NE(head, nullptr);
    EXPECT_NEAR(root->Position().y, 0.95f, 0.05f);
    // Head well above the hips and nearly in line with them rules out a slumped or toppled ragdoll
    // even if the root stays at its height.
    EXPECT_GT(head->Position().y, hips->Position().y + 0.6f);
    EXPECT_NEAR(head->Position().x, hips->Position().x, 0.3f);
    EXPECT_FALSE(enemy->stop);
}

// Slow motion shortens the physics step to a twentieth; the ragdoll that follows the animation
// must stay as calm as at the normal step, not shake at the angular cap (its drive's damping was
// too weak for the short step).
TEST_F(EnemyTest, ItsRagdollStaysCalmAtEveryPhysicsStep) {
    const char* const bones[] = {"Ragdoll.Hips",       "Ragdoll.Spine",      "Ragdoll.Head",       "Ragdoll.UpperArm.L",
                                 "Ragdoll.LowerArm.L", "Ragdoll.UpperArm.R", "Ragdoll.LowerArm.R", "Ragdoll.UpperLeg.L",
                                 "Ragdoll.LowerLeg.L", "Ragdoll.UpperLeg.R", "Ragdoll.LowerLeg.R"};
    for (float step : {0.02f, 0.005f, 0.002f, 0.001f}) {
        SCOPED_TRACE(step);
        EnemyBehaviour* enemy = Enemy(100.f, {2, 0.95f, 0});
        Seconds(2.f);
        // Changed only after two seconds at the normal step, so the ragdoll is already standing
        // when the step shrinks.
        Time::SetFixedDeltaTime(step);
        // The change of step itself jolts the bones for a few frames.
        constexpr int SETTLE_FRAMES = 30;
        float fastest = 0.f;
        for (int frame = 0; frame < SETTLE_FRAMES + 60; ++frame) {
            Frames(1);
            for (const char* name : bones) {
                Transform* bone = enemy->transform()->Find(name);
                ASSERT_NE(bone, nullptr) << name;
                auto* body = bone->gameObject()->GetComponent<Rigidbody>();
                // Keeps the highest speed over the bones and the 60 frames after settling, so a
                // single shaking bone is enough to fail the step.
                if (frame >= SETTLE_FRAMES) fastest = std::max(fastest, glm::length(body->AngularVelocity()));
            }
        }
        EXPECT_LT(fastest, 0.5f) << "the cap is " << Rigidbody::DEFAULT_MAX_ANGULAR_VELOCITY;
        // The next enemy must start at the normal step, and on the same spot, so the old one is
        // destroyed and given a frame to go.
        Time::SetFixedDeltaTime(FRAME);
        Object::Destroy(enemy->gameObject());
        Frames(1);
    }
}

}  // namespace
