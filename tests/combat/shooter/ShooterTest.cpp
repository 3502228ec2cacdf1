/*
 * Runs a tap through the shooting code in a small physics world and checks what comes out: the
 * body's throw, the rocket, the smoke, slow motion, the finish zone and a lost level. The main
 * fixture builds a player, a manager and a rocket pool by hand with round numbers, so expected
 * values can be worked out on paper. A shooting test queues a tap for the coming frame, runs that
 * frame, then reads the scripts, the pool and the static Time. The last test uses the game's
 * player template instead.
 */
#include "../CombatTestWorld.h"

#include "combat/projectiles/BulletCollision.h"
#include "combat/projectiles/BulletsPooling.h"
#include "combat/shooter/BulletTimeEffect.h"
#include "combat/shooter/ImpulseScript.h"
#include "combat/shooter/ShootScript.h"
#include "engine/core/Coordinates.h"
#include "engine/render/ParticleSystem.h"
#include "level/GameManager.h"

#include <glm/geometric.hpp>

#include <cmath>

using namespace engine;
using namespace combat_test;

namespace {

// Velocities below are force divided by this mass: a horizontal force of 20 gives 10 units per
// second, a lift of 10 gives 5.
constexpr float ROOT_MASS = 2.f;

// Notes what the frame's late calls saw: the rocket must not be out before the end of the frame.
class LateProbe : public Component {
public:

    GameObject* watched = nullptr;
    bool activeInLate = false;
    glm::vec3 rootVelocityInLate{0};
    Rigidbody* root = nullptr;
    void LateUpdate() override {
        activeInLate = watched && watched->ActiveSelf();
        if (root) rootVelocityInLate = root->Velocity();
    }
};

class ShooterTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        manager = MakeManager();
        playerGo = GameObject::Create("Player");
        // Inactive until the references below are set, so the scripts do not start on half-filled
        // fields; the pool and the manager are built the same way.
        playerGo->SetActive(false);
        playerGo->SetLayer(10);
        root = playerGo->AddComponent<Rigidbody>();
        root->SetMass(ROOT_MASS);
        root->SetUseGravity(false);
        playerGo->AddComponent<SphereCollider>()->SetRadius(0.3f);
        boneGo = GameObject::Create("Bone");
        boneGo->transform()->SetPosition({0, -1, 0});
        bone = boneGo->AddComponent<Rigidbody>();
        bone->SetUseGravity(false);
        muzzle = GameObject::Create("Muzzle");
        muzzle->transform()->SetParent(playerGo->transform(), false);
        muzzle->transform()->SetLocalPosition({-0.5f, 0, 0});
        // A turn of -90 degrees about y points the muzzle's forward along -x, so rockets leave
        // that way while the recoil throws the body along +x.
        muzzle->transform()->SetLocalRotation(EulerToQuat({0, -90, 0}));

        shooter = playerGo->AddComponent<ShootScript>();
        shooter->ShootingPoint = muzzle;
        // The masks are bits by layer: a box on layer 13 counts as a critical hit and one on layer
        // 29 as a finish hit, as the cases below place them.
        shooter->criticalShootMask = 1u << 13;
        shooter->finishShootMask = 1u << 29;
        shooter->MaxBulletTimeDistance = 10;
        shooter->gameManager = manager;
        impulse = playerGo->AddComponent<ImpulseScript>();
        impulse->gameManager = manager;
        impulse->PlayerRigidBody = root;
        impulse->shootScript = shooter;
        impulse->BonesCollection = {bone};
        impulse->HorizontalForce = 20;
        impulse->VerticalForce = 10;
        impulse->TorqueForce = 3;
        impulse->MaxAngularVelocity = 15;
        impulse->MaxYValue = 50;
        impulse->cruiseSpeed = 1000;
        playerGo->SetActive(true);

        auto* poolGo = GameObject::Create("Pools");
        poolGo->SetActive(false);
        pool = poolGo->AddComponent<BulletsPooling>();
        pool->PlayerBulletPrefab = Template("Prefabs/Projectiles/Rocket");
        pool->PlayerBulletsPoolSize = 3;
        poolGo->SetActive(true);
        Frames(1);
    }

    GameManager* MakeManager() {
        auto* go = GameObject::Create("GameManager");
        go->SetActive(false);
        auto* gm = go->AddComponent<GameManager>();
        effect = GameObject::Create("BulletTime")->AddComponent<BulletTimeEffect>();
        gm->bulletTimeEffect = effect;
        go->SetActive(true);
        return gm;
    }

    // Queues the tap under the number of the coming frame, so it does nothing until the test runs
    // a frame; call it before Frames, not after.
    void Tap() { script->AddTap(static_cast<int64_t>(NextFrame()), {540, 960}); }

    GameManager* manager = nullptr;
    BulletTimeEffect* effect = nullptr;
    GameObject* playerGo = nullptr;
    GameObject* boneGo = nullptr;
    GameObject* muzzle = nullptr;
    Rigidbody* root = nullptr;
    Rigidbody* bone = nullptr;
    ShootScript* shooter = nullptr;
    ImpulseScript* impulse = nullptr;
    BulletsPooling* pool = nullptr;
};

TEST_F(ShooterTest, ATapStopsTheBodyThrowsItAndLaunchesARocketAtTheEndOfTheFrame) {
    // Starting speeds that would show if they were kept: added to the recoil they would give x 6
    // and y 7 instead of 10 and 0.
    root->SetVelocity({-4, 7, 0});
    bone->SetVelocity({3, 3, 3});
    bone->SetAngularVelocity({1, 2, 3});
    auto* probe = GameObject::Create("Probe")->AddComponent<LateProbe>();
    probe->watched = pool->PlayerBulletsPool[0];
    probe->root = root;
    int sounds = 0;
    auto handle = GameManager::PlayBazookaSound().Add([&] { ++sounds; });

    Tap();
    Frames(1);
    // The signal is static and the handler refers to a local counter, so it has to be taken off
    // before the test returns.
    GameManager::PlayBazookaSound().Remove(handle);

    // Earlier momentum is gone: only the recoil along the body's right axis is left.
    glm::vec3 expected = glm::vec3(1, 0, 0) * (20.f / ROOT_MASS);
    EXPECT_NEAR(probe->rootVelocityInLate.x, expected.x, 1e-4f);
    EXPECT_NEAR(probe->rootVelocityInLate.y, 0.f, 1e-4f);
    EXPECT_GT(root->AngularVelocity().z, 0.f);  // the spin about the world forward axis
    EXPECT_EQ(bone->Velocity(), glm::vec3(0));
    EXPECT_EQ(bone->AngularVelocity(), glm::vec3(0));

    // Inactive in the late pass but active once the frame is over: the launch falls between the
    // two.
    EXPECT_FALSE(probe->activeInLate);
    GameObject* rocket = pool->PlayerBulletsPool[0];
    ASSERT_TRUE(rocket->ActiveSelf());
    EXPECT_TRUE(rocket->GetComponent<BulletCollision>()->moving);
    EXPECT_FALSE(rocket->GetComponent<BulletCollision>()->finalBullet);
    EXPECT_LT(glm::distance(rocket->transform()->Position(), muzzle->transform()->Position()), 1e-4f);
    EXPECT_NEAR(glm::dot(rocket->transform()->Forward(), glm::vec3(-1, 0, 0)), 1.f, 1e-4f);
    EXPECT_EQ(sounds, 1);
}

// Two seconds after the first shot the smoke still plays, because the second shot at one second
// restarted the 1.5 s wait; 0.6 s later, 1.6 s after the second shot, it has stopped.
TEST_F(ShooterTest, TheSmokeStopsOneAndAHalfSecondsAfterTheLastShot) {
    auto* smokeGo = GameObject::Create("Smoke");
    smokeGo->SetActive(false);
    auto* smoke = smokeGo->AddComponent<ParticleSystem>();
    smoke->playOnAwake = false;
    smokeGo->SetActive(true);
    shooter->BazookaSmoke = smoke;
    Tap();
    Frames(1);
    EXPECT_TRUE(smoke->IsPlaying());
    Seconds(1.f);
    Tap();  // a second shot puts the stop off
    Frames(1);
    Seconds(1.f);
    EXPECT_TRUE(smoke->IsPlaying());
    Seconds(0.6f);
    EXPECT_FALSE(smoke->IsPlaying());
}

TEST_F(ShooterTest, TapsInConsecutiveFramesEachLaunchTheirOwnRocket) {
    Tap();
    Frames(1);
    Tap();
    Frames(1);
    EXPECT_TRUE(pool->PlayerBulletsPool[0]->ActiveSelf());
    EXPECT_TRUE(pool->PlayerBulletsPool[1]->ActiveSelf());
    EXPECT_FALSE(pool->PlayerBulletsPool[2]->ActiveSelf());
}

struct LiftCase {
    float zDegrees;
    float factor;
};

class UpwardImpulseTest : public ShooterTest, public ::testing::WithParamInterface<LiftCase> {};

// At 90 degrees the expected speed is 1 * 10 / 2 = 5, at 91 it is 4 * 10 / 2 = 20. Both ends of
// the range still get the plain lift.
TEST_P(UpwardImpulseTest, FourTimesTheLiftOnlyStrictlyBetween90And359) {
    const LiftCase& c = GetParam();
    impulse->HorizontalForce = 0;
    impulse->TorqueForce = 0;
    playerGo->transform()->SetRotation(EulerToQuat({0, 0, c.zDegrees}));
    root->SetVelocity(glm::vec3(0));
    // SetShootUp marks the lift as owed, and the AddForce that follows pays it and clears the
    // mark.
    impulse->SetShootUp();
    impulse->AddForce(1.f);
    EXPECT_NEAR(root->Velocity().y, c.factor * 10.f / ROOT_MASS, 1e-3f) << c.zDegrees;
    EXPECT_FALSE(impulse->shootUp);
}

INSTANTIATE_TEST_SUITE_P(Angles, UpwardImpulseTest,
                         ::testing::Values(LiftCase{0, 1}, LiftCase{45, 1}, LiftCase{90, 1}, LiftCase{91, 4},
                                           LiftCase{180, 4}, LiftCase{358, 4}, LiftCase{359, 1},
                                           LiftCase{359.5f, 1}));

// The height 3.5 is over the limit of 3, so AddForce gives no lift and leaves shootUp set instead
// of clearing it.
TEST_F(ShooterTest, NoLiftAboveTheHeightLimitAndTheDebtStays) {
    impulse->MaxYValue = 3;
    playerGo->transform()->SetPosition({0, 3.5f, 0});
    impulse->SetShootUp();
    impulse->AddForce(1.f);
    EXPECT_NEAR(root->Velocity().y, 0.f, 1e-5f);
    EXPECT_TRUE(impulse->shootUp);
}

struct FallCase {
    float height;
    bool lost;
};

class FallTest : public ShooterTest, public ::testing::WithParamInterface<FallCase> {};

// The line lies at -5.7 and belongs to the losing side: -5.69 plays on, -5.7 loses. A loss also
// switches off both player scripts.
TEST_P(FallTest, AtOrBelowTheLineThePlayerLosesOnce) {
    const FallCase& c = GetParam();
    // Kinematic, so physics cannot carry the body off the tested height during the three frames.
    root->SetIsKinematic(true);
    playerGo->transform()->SetPosition({0, c.height, 0});
    Frames(3);
    EXPECT_EQ(manager->LevelResult() == GameManager::Result::Lost, c.lost) << c.height;
    EXPECT_EQ(impulse->Enabled(), !c.lost);
    EXPECT_EQ(shooter->Enabled(), !c.lost);
    if (c.lost) {
        // Disabled, it reads no more taps.
        Tap();
        Frames(1);
        EXPECT_FALSE(pool->PlayerBulletsPool[0]->ActiveSelf());
    }
}

// Neither gameManager nor shootScript is assigned here, so the fall at -8 must look up the manager
// itself and do without the shooter. The fixture's own player stays near height 0, so the loss
// comes from this one.
TEST_F(ShooterTest, APlayerWithoutAnAssignedManagerFindsTheScenesOnFalling) {
    GameObject* go = GameObject::Create("Other");
    go->SetActive(false);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    auto* other = go->AddComponent<ImpulseScript>();
    other->PlayerRigidBody = body;
    go->transform()->SetPosition({0, -8, 0});
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(other->gameManager, manager);
    EXPECT_EQ(manager->LevelResult(), GameManager::Result::Lost);
}

INSTANTIATE_TEST_SUITE_P(Heights, FallTest,
                         ::testing::Values(FallCase{-5.69f, false}, FallCase{-5.7f, true}, FallCase{-9.f, true}));

struct SlowCase {
    // Becomes part of the test's name, so gtest needs it unique and made of letters, digits or
    // underscores.
    const char* name;
    float targetDistance;  // from the muzzle to the struck face; negative: nothing to hit
    int layer;
    bool slows;
};

class SlowMotionTest : public ShooterTest, public ::testing::WithParamInterface<SlowCase> {};

// The distance limit of 10 is set in SetUp and is exclusive: 9.99 slows time, 10 does not. A near
// box on layer 0 does not either, since its bit is not in the critical mask.
TEST_P(SlowMotionTest, OnlyACriticalHitStrictlyNearerThanTheLimitSlowsTime) {
    const SlowCase& c = GetParam();
    glm::vec3 origin = muzzle->transform()->Position();
    // The box is 1 thick along x, so its centre goes half a unit beyond the wanted face: for 5,
    // the centre is at 5.5 and the struck face at 5.
    if (c.targetDistance > 0) Box("Target", origin + glm::vec3(-c.targetDistance - 0.5f, 0, 0), {1, 4, 4}, c.layer);
    Frames(1);
    Tap();
    Frames(1);
    EXPECT_EQ(Time::TimeScale() < 1.f, c.slows) << c.name;
    if (c.slows) {
        EXPECT_NEAR(Time::FixedDeltaTime(), 0.05f * 0.02f, 1e-7f);
    }
}

INSTANTIATE_TEST_SUITE_P(Hits, SlowMotionTest,
                         ::testing::Values(SlowCase{"Near", 5.f, 13, true}, SlowCase{"JustInside", 9.99f, 13, true},
                                           SlowCase{"AtTheLimit", 10.f, 13, false}, SlowCase{"Far", 14.f, 13, false},
                                           SlowCase{"NotCritical", 5.f, 0, false}, SlowCase{"Miss", -1.f, 13, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first shot strikes a face 3 units away (3.5 to the centre less 0.5) and sets bulletDistance.
// The second hits nothing and must leave time alone although that flag is still true.
TEST_F(ShooterTest, AMissAfterANearVerdictDoesNotSlowTime) {
    GameObject* target = Box("Target", muzzle->transform()->Position() + glm::vec3(-3.5f, 0, 0), {1, 4, 4}, 13);
    Frames(1);
    Tap();
    Frames(1);
    ASSERT_LT(Time::TimeScale(), 1.f);
    Time::SetTimeScale(1.f);
    Object::Destroy(target);
    Frames(1);
    Tap();
    Frames(1);
    EXPECT_EQ(Time::TimeScale(), 1.f);
    EXPECT_TRUE(shooter->bulletDistance);  // the verdict stays, the missing hit decides
}

TEST_F(ShooterTest, SlowMotionClimbsBackOverRealTimeAndLeavesTheStepReduced) {
    effect->SlowDown();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.05f);
    // 1.9 s of real time at 1/60 s per frame.
    eng.RunFrames(113, 1.f / 60);
    EXPECT_LT(Time::TimeScale(), 1.f);
    // The climb from 0.05 to 1 ends between frame 113 (1.883 s) and frame 115 (1.917 s), which
    // fits an even rise of 0.5 a second.
    eng.RunFrames(2, 1.f / 60);
    EXPECT_EQ(Time::TimeScale(), 1.f);
    EXPECT_NEAR(Time::FixedDeltaTime(), 0.001f, 1e-7f);
}

// The zone is a trigger around the player. The cube's near face is 29.5 units from the muzzle, so
// the critical-hit limit of 10 cannot be what slows time here.
TEST_F(ShooterTest, FinishZoneShotsAimAtBonusLayersAndFireFinalRockets) {
    auto* zone = Box("Zone", playerGo->transform()->Position(), {6, 6, 6}, 31);
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    GameObject* cube = Box("Cube", muzzle->transform()->Position() + glm::vec3(-30, 0, 0), {1, 4, 4}, 29);
    Frames(2);
    ASSERT_TRUE(shooter->onFinishLine);
    Tap();
    Frames(1);
    EXPECT_EQ(shooter->selectedFinish, cube);
    EXPECT_TRUE(pool->PlayerBulletsPool[0]->GetComponent<BulletCollision>()->finalBullet);
    EXPECT_LT(Time::TimeScale(), 1.f);  // any finish-layer hit slows time, however far
    // A finish shot that hits nothing keeps the chosen cube.
    Time::SetTimeScale(1.f);
    Object::Destroy(cube);
    Frames(1);
    Tap();
    Frames(1);
    EXPECT_EQ(shooter->selectedFinish, cube);
    // Leaving the zone clears the choice, and rockets are ordinary again.
    Object::Destroy(zone);
    playerGo->transform()->SetPosition({0, 30, 0});
    Frames(2);
    EXPECT_FALSE(shooter->onFinishLine);
    EXPECT_EQ(shooter->selectedFinish, nullptr);
}

}  // namespace

namespace {

class PlayerTemplateTest : public CombatTest {};

TEST_F(PlayerTemplateTest, TheRocketFliesAwayAgainstTheRecoil) {
    auto* poolGo = GameObject::Create("Pools");
    poolGo->SetActive(false);
    auto* pool = poolGo->AddComponent<BulletsPooling>();
    pool->PlayerBulletPrefab = Template("Prefabs/Projectiles/Rocket");
    pool->PlayerBulletsPoolSize = 2;
    poolGo->SetActive(true);
    Box("Ground", {0, -0.5f, 0}, {60, 1, 6});
    GameObject* player = Instantiate(Template("Prefabs/Player/Player"));
    player->transform()->SetPosition({0, 1.5f, 0});
    auto* impulse = player->GetComponent<ImpulseScript>();
    ASSERT_NE(impulse, nullptr);
    EXPECT_GE(impulse->BonesCollection.size(), 9u);
    eng.RunFrames(40, 1.f / 60);
    glm::vec3 before = player->transform()->Position();
    // The recoil pushes along the root's right axis; a lift may add to it, so the body's path is
    // not the recoil's direction.
    glm::vec3 recoil = player->transform()->Right();
    script->AddTap(static_cast<int64_t>(NextFrame()), {540, 960});
    eng.RunFrames(1, 1.f / 60);
    GameObject* rocket = pool->PlayerBulletsPool[0];
    ASSERT_TRUE(rocket->ActiveSelf());
    glm::vec3 launchedAt = rocket->transform()->Position();
    eng.RunFrames(8, 1.f / 60);
    ASSERT_TRUE(rocket->ActiveSelf());
    glm::vec3 flight = rocket->transform()->Position() - launchedAt;
    glm::vec3 moved = player->transform()->Position() - before;
    EXPECT_GT(glm::length(flight), 1.f);
    // The recoil has length 1, so this asks for a cosine under -0.9: the flight may stray at most
    // about 26 degrees from dead opposite.
    EXPECT_LT(glm::dot(flight, recoil), -0.9f * glm::length(flight));  // opposite ways
    EXPECT_GT(moved.x, 0.f);
    EXPECT_NEAR(player->transform()->Position().z, 0.f, 1e-3f);
}

}  // namespace
