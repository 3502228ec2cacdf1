/*
 * Checks stored combat templates as assets: that each listed one loads, that a collider on the
 * expected layer has the expected trigger flag, and that references inside a template lead to its
 * own parts. Tests that only read take the stored template directly, while those that compare
 * references or need motion work on an instantiated copy. The layer numbers in the case table are
 * the ones the collision matrix test asks about, so the two have to change together. The last
 * suite runs the physics and measures how far hanging obstacles swing.
 */
#include "CombatTestWorld.h"

#include "combat/destruction/ExplosionRadiusController.h"
#include "combat/enemies/BoneMotionCopy.h"
#include "combat/enemies/EnemyAnimationReceiver.h"
#include "combat/enemies/EnemyBehaviour.h"
#include "combat/projectiles/BulletCollision.h"
#include "combat/shooter/ImpulseScript.h"
#include "combat/shooter/PlayerBodyPart.h"
#include "combat/shooter/ShootScript.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "level/GameManager.h"

using namespace engine;
using namespace combat_test;

namespace {

// One row of the table below. With a layer of -1 the trigger value is not read.
struct TemplateCase {
    const char* path;
    int layer;  // of the object that carries the collider reacting to contacts; -1: not checked
    bool trigger;
};

class CombatTemplateTest : public CombatTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(CombatTemplateTest, LoadsAndSitsOnItsLayer) {
    const TemplateCase& c = GetParam();
    GameObject* t = Template(c.path);
    ASSERT_NE(t, nullptr);
    // Effects and the plain coin stop here: loading is all that is asked of them.
    if (c.layer < 0) return;
    Collider* collider = nullptr;
    // The loop runs to the end, so when several colliders share the layer the last one found has
    // its trigger flag checked.
    for (Collider* k : t->GetComponentsInChildren<Collider>(true))
        if (k->gameObject()->Layer() == c.layer) collider = k;
    ASSERT_NE(collider, nullptr) << c.path;
    EXPECT_EQ(collider->IsTrigger(), c.trigger) << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Templates, CombatTemplateTest,
    ::testing::Values(TemplateCase{"Prefabs/Player/Player", 10, false}, TemplateCase{"Prefabs/Enemies/Enemy", 13, false},
                      TemplateCase{"Prefabs/Projectiles/Rocket", 8, false},
                      TemplateCase{"Prefabs/Projectiles/EnemyBullet", 9, false},
                      TemplateCase{"Prefabs/Projectiles/PlayArea", 27, true},
                      TemplateCase{"Prefabs/Effects/ExplosionRadius", 8, false},
                      TemplateCase{"Prefabs/Effects/Explosion", -1, false}, TemplateCase{"Prefabs/Effects/Splash", -1, false},
                      TemplateCase{"Prefabs/Obstacles/SwingingLog", 12, false},
                      TemplateCase{"Prefabs/Obstacles/Boulder", 12, false},
                      TemplateCase{"Prefabs/Obstacles/Spikes", 11, false}, TemplateCase{"Prefabs/Obstacles/Saw", 11, false},
                      TemplateCase{"Prefabs/Obstacles/SpikeWall", 11, false},
                      TemplateCase{"Prefabs/Coins/Coin", -1, false}, TemplateCase{"Prefabs/Coins/CoinBurst", 16, true},
                      TemplateCase{"Prefabs/Coins/CoinBurstBig", 16, true},
                      TemplateCase{"Prefabs/Coins/Multiplier", 16, true}));

TEST_F(CombatTest, RocketsPassThePlayersOwnBodyAndEnemyBulletsStrikeIt) {
    // True means the pair is ignored. A rocket on layer 8 therefore passes through the player on
    // layer 10, whereas the enemy bullet on layer 9 makes contact.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 10));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 10));
    // Layer 11 is the one the spikes, saw and spike wall carry in the table above.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(11, 10));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(29, 10));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(31, 10));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 13));   // rockets kill enemies
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 15));   // and break props
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(12, 15));  // heavy bodies meet props
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 13));    // an enemy's own bullet leaves it
}

TEST_F(CombatTest, ThePlayerTemplateIsWiredToItself) {
    // A copy is used so the comparisons below prove that the references were carried over to the
    // copy's own components. One still leading to the stored template would fail.
    GameObject* player = Instantiate(Template("Prefabs/Player/Player"));
    auto* impulse = player->GetComponent<ImpulseScript>();
    auto* shooter = player->GetComponent<ShootScript>();
    ASSERT_TRUE(impulse && shooter);
    EXPECT_EQ(impulse->shootScript, shooter);
    EXPECT_EQ(impulse->PlayerRigidBody, player->GetComponent<Rigidbody>());
    ASSERT_NE(player->GetComponent<FixedJoint>(), nullptr);
    // The root's own body is in this count, which is why the bones number one less: 9 to 13 bodies
    // mean 8 to 12 bones.
    size_t bodies = player->GetComponentsInChildren<Rigidbody>().size();
    EXPECT_GE(bodies, 9u);
    EXPECT_LE(bodies, 13u);
    EXPECT_EQ(impulse->BonesCollection.size(), bodies - 1);
    // Each bone must lead back to this player through its body part, so that a hit on a limb can
    // be traced to the root.
    for (Rigidbody* bone : impulse->BonesCollection) {
        auto* part = bone->gameObject()->GetComponent<PlayerBodyPart>();
        ASSERT_NE(part, nullptr) << bone->gameObject()->Name();
        EXPECT_EQ(part->root, player);
    }
    ASSERT_NE(shooter->ShootingPoint, nullptr);
    EXPECT_TRUE(shooter->ShootingPoint->transform()->IsChildOf(player->transform()));
    ASSERT_NE(shooter->BazookaSmoke, nullptr);
    EXPECT_FALSE(shooter->BazookaSmoke->playOnAwake);
    EXPECT_EQ(shooter->ArmBones.size(), shooter->ArmRotation.size());
    // The muzzle points against the root's right axis.
    EXPECT_NEAR(glm::dot(shooter->ShootingPoint->transform()->Forward(), player->transform()->Right()), -1.f, 1e-4f);
    // The root keeps to the course plane.
    EXPECT_TRUE(HasConstraint(impulse->PlayerRigidBody->Constraints(), RigidbodyConstraints::FreezePositionZ));
}

TEST_F(CombatTest, TheExplosionHasFireSmokeAndAFlashAndSwitchesItselfOff) {
    GameObject* t = Template("Prefabs/Effects/Explosion");
    auto* root = t->GetComponent<ParticleSystem>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->stopAction, ParticleStopAction::Disable);
    // A looping root would not come to its end, and the stop action that disables the object
    // depends on that end.
    EXPECT_FALSE(root->looping);
    for (const char* part : {"Fire", "Flash"}) EXPECT_NE(t->transform()->Find(part), nullptr) << part;
    // The root effect outlasts its parts, so the whole object goes back to the pool at once.
    for (ParticleSystem* p : t->GetComponentsInChildren<ParticleSystem>(true)) {
        EXPECT_FALSE(p->looping);
        // Duration plus lifetime is when the last particle can die. A part emitting for 0.5 s with
        // particles living 1 s needs a root that lasts at least 1.5 s. The root, if listed too,
        // passes by equality.
        EXPECT_LE(p->duration + p->startLifetime, root->duration + root->startLifetime) << p->gameObject()->Name();
    }
    EXPECT_NE(Template("Prefabs/Effects/ExplosionRadius")->GetComponent<ExplosionRadiusController>(), nullptr);
}

TEST_F(CombatTest, TheEnemyTemplatesBonesFollowItsAnimatedSkeleton) {
    GameObject* enemy = Instantiate(Template("Prefabs/Enemies/Enemy"));
    auto* behaviour = enemy->GetComponent<EnemyBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    ASSERT_NE(behaviour->animator, nullptr);
    EXPECT_TRUE(behaviour->animator->HasState("Shoot"));
    // The receiver has to sit on the animator's own object and lead back to the behaviour on the
    // enemy's root.
    auto* receiver = behaviour->animator->gameObject()->GetComponent<EnemyAnimationReceiver>();
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->enemyBehaviour, behaviour);
    auto copies = enemy->GetComponentsInChildren<BoneMotionCopy>();
    // An exact count: adding or removing a copied bone in the template means changing this number.
    EXPECT_EQ(copies.size(), 11u);
    for (BoneMotionCopy* c : copies) {
        ASSERT_NE(c->copiedBone, nullptr);
        // The source bone must lie under this enemy's animator, or the body would follow something
        // other than its own animated skeleton.
        EXPECT_TRUE(c->copiedBone->transform()->IsChildOf(behaviour->animator->transform()));
        EXPECT_EQ(c->joint->gameObject(), c->gameObject());
    }
}

}  // namespace

namespace {

// A template and the name of the part beneath its root that swings.
struct SwingCase {
    const char* path;
    const char* body;
};

class SwingingObstacleTest : public CombatTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(SwingingObstacleTest, SwingsInTheCoursePlane) {
    GameObject* obstacle = Instantiate(Template(GetParam().path));
    // This point is also the pivot from which the last check measures.
    obstacle->transform()->SetPosition({0, 8, 0});
    Transform* swinging = obstacle->transform()->Find(GetParam().body);
    ASSERT_NE(swinging, nullptr);
    float start = swinging->EulerAngles().z;
    float least = start, most = start;
    // 150 frames of 0.02 s are 3 s of game time.
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        float z = swinging->EulerAngles().z;
        // Brings a sampled angle into the range from -180 to 180, so a part slightly past zero
        // reads -10 and not 350.
        if (z > 180) z -= 360;
        least = std::min(least, z);
        most = std::max(most, z);
        // Checked after every frame, because a part could leave the plane and be back in it by the
        // end.
        ASSERT_NEAR(swinging->Position().z, 0.f, 1e-3f);
    }
    // The whole sweep counts, not the swing to one side: from -35 to 35 degrees is 70 and passes.
    EXPECT_GT(most - least, 60.f) << "from " << start;
    EXPECT_NEAR(glm::length(swinging->Position() - glm::vec3(0, 8, 0)), 0.f, 0.1f);  // held at its pivot
}

INSTANTIATE_TEST_SUITE_P(Obstacles, SwingingObstacleTest,
                         ::testing::Values(SwingCase{"Prefabs/Obstacles/SwingingLog", "Log"},
                                           SwingCase{"Prefabs/Obstacles/Saw", "Blade"}));

}  // namespace
