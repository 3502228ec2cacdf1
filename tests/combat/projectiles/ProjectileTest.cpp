/*
 * Checks the life of pooled projectiles: handing out, flight, and retirement by time, by contact
 * or by leaving the play area. A test makes its own pool, launches an entry and steps frames, then
 * reads whether the projectile and the pooled effects are active. Being inactive is what makes an
 * entry free, so retiring a projectile is also what returns it to its pool.
 */
#include "../CombatTestWorld.h"

#include "combat/projectiles/BulletCollision.h"
#include "combat/projectiles/BulletsPooling.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;
using namespace combat_test;

namespace {

class ProjectileTest : public CombatTest {
protected:
    // Sizes are parameters so that a test can make a pool empty or just large enough. The object
    // is off while the fields are set and the pools fill when it is switched on, so the caller
    // gets them ready for use without running a frame.
    BulletsPooling* MakePool(int rockets, int bullets = 2, int explosions = 2, int blasts = 2) {
        auto* go = GameObject::Create("Pools");
        go->SetActive(false);
        auto* p = go->AddComponent<BulletsPooling>();
        p->PlayerBulletPrefab = Template("Prefabs/Projectiles/Rocket");
        p->EnemyBulletPrefab = Template("Prefabs/Projectiles/EnemyBullet");
        p->ExplosionPrefab = Template("Prefabs/Effects/Explosion");
        p->ExplosionRadiusPrefab = Template("Prefabs/Effects/ExplosionRadius");
        p->SplashPrefab = Template("Prefabs/Effects/Splash");
        p->PlayerBulletsPoolSize = rockets;
        p->EnemyBulletsPoolSize = bullets;
        p->ExplosionPoolSize = explosions;
        p->ExplosionRadiusPoolSize = blasts;
        p->SplashPoolSize = 1;
        go->SetActive(true);
        return p;
    }
    // Launches as a launcher does: placed, told to move, then activated.
    static GameObject* Launch(GameObject* projectile, const glm::vec3& at, const glm::vec3& eulerDegrees = {0, 90, 0}) {
        projectile->transform()->SetPositionAndRotation(at, EulerToQuat(eulerDegrees));
        projectile->GetComponent<BulletCollision>()->StartMoving();
        projectile->SetActive(true);
        return projectile;
    }
};

// An entry counts as taken only while it is active. Asking twice without launching therefore gives
// the same rocket, and once entry 0 retires it is handed out again ahead of the unused entry 2.
TEST_F(ProjectileTest, PoolsHoldInactiveCopiesAndTheLowestFreeEntryGoesFirst) {
    BulletsPooling* pool = MakePool(3);
    EXPECT_EQ(BulletsPooling::Instance, pool);
    ASSERT_EQ(pool->PlayerBulletsPool.size(), 3u);
    EXPECT_EQ(pool->EnemyBulletsPool.size(), 2u);
    EXPECT_EQ(pool->SplashPool.size(), 1u);
    for (GameObject* go : pool->PlayerBulletsPool) EXPECT_FALSE(go->ActiveSelf());

    GameObject* first = pool->GetBullet(false);
    EXPECT_EQ(first, pool->PlayerBulletsPool[0]);
    EXPECT_EQ(pool->GetBullet(false), first);  // handing out marks nothing
    // High up and 10 units apart, so the two rockets meet nothing, nor each other.
    Launch(first, {0, 50, 0});
    GameObject* second = Launch(pool->GetBullet(false), {0, 60, 0});
    EXPECT_EQ(second, pool->PlayerBulletsPool[1]);
    // Retires the rocket at once instead of waiting for its lifetime to pass.
    first->GetComponent<BulletCollision>()->DestructionTimer();
    EXPECT_EQ(pool->GetBullet(false), first);
    EXPECT_EQ(pool->GetBullet(true), pool->EnemyBulletsPool[0]);
}

// Covers both ways to get a null pointer: a pool made with no entries, and one whose only rocket
// is in flight. Callers have to expect it.
TEST_F(ProjectileTest, AnEmptyPoolGivesNothing) {
    BulletsPooling* pool = MakePool(0, 0, 0, 0);
    EXPECT_EQ(pool->GetBullet(false), nullptr);
    EXPECT_EQ(pool->GetBullet(true), nullptr);
    EXPECT_EQ(pool->GetExplosion(), nullptr);
    EXPECT_EQ(pool->GetExplosionRadius(), nullptr);
    BulletsPooling* full = MakePool(1);
    Launch(full->GetBullet(false), {0, 50, 0});
    EXPECT_EQ(full->GetBullet(false), nullptr);  // it never grows
}

TEST_F(ProjectileTest, ARocketThatMeetsNothingRetiresExactlyThreeSecondsAfterLaunch) {
    BulletsPooling* pool = MakePool(1);
    GameObject* rocket = Launch(pool->GetBullet(false), {0, 50, 0});
    glm::vec3 start = rocket->transform()->Position();
    // At 0.02 s a frame this is 2.98 s, just short of the lifetime; the two frames further down
    // bring it to 3.02 s.
    Frames(149);
    ASSERT_TRUE(rocket->ActiveSelf());
    // Straight along its forward axis at its speed.
    float speed = rocket->GetComponent<BulletCollision>()->Speed;
    EXPECT_NEAR(rocket->transform()->Position().x - start.x, speed * 149 * FRAME, 0.05f);
    EXPECT_NEAR(rocket->transform()->Position().y, start.y, 1e-4f);
    Frames(2);  // 3 s of game time are up within one frame's rounding
    EXPECT_FALSE(rocket->ActiveSelf());
    EXPECT_FALSE(rocket->GetComponent<BulletCollision>()->moving);
    // A new launch starts a new lifetime.
    Launch(rocket, {0, 50, 0});
    Frames(100);
    EXPECT_TRUE(rocket->ActiveSelf());
}

TEST_F(ProjectileTest, ARocketStrikingAWallLeavesAnExplosionAndABlastWhereItIs) {
    BulletsPooling* pool = MakePool(1);
    // Centred at x = 6 and 1 thick, so the rocket meets its face at x = 5.5. The check below
    // allows 0.35 around that.
    Box("Wall", {6, 1, 0}, {1, 4, 4});
    Frames(1);
    GameObject* rocket = Launch(pool->GetBullet(false), {0, 1, 0});
    Frames(30);
    EXPECT_FALSE(rocket->ActiveSelf());
    GameObject* effect = pool->ExplosionPool[0];
    GameObject* blast = pool->ExplosionRadiusPool[0];
    ASSERT_TRUE(effect->ActiveSelf());
    ASSERT_TRUE(blast->ActiveSelf());
    EXPECT_NEAR(effect->transform()->Position().x, 5.5f, 0.35f);
    // The rocket flew with a yaw of 90 degrees, so an unrotated effect shows that it takes over
    // the position but not the heading.
    EXPECT_EQ(effect->transform()->Rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_NEAR(blast->transform()->Position().x, effect->transform()->Position().x, 1e-4f);
    // The blast body goes back after 1 s, the effect once its particles are done.
    Seconds(1.f);
    EXPECT_FALSE(blast->ActiveSelf());
    Seconds(3.f);
    EXPECT_FALSE(effect->ActiveSelf());
    // Inactive again, the first entry is also the first one handed out.
    EXPECT_EQ(pool->GetExplosion(), effect);
}

// Explosions and blasts are in the pool by default, so finding them inactive means the bullet
// asked for none, not that none were left.
TEST_F(ProjectileTest, AnEnemyBulletRetiresSilentlyOnItsFirstContact) {
    BulletsPooling* pool = MakePool(0, 1);
    Box("Wall", {4, 1, 0}, {1, 4, 4});
    Frames(1);
    GameObject* bullet = Launch(pool->GetBullet(true), {0, 1, 0});
    // Only 0.8 s, long enough to reach the wall's face at x = 3.5.
    Frames(40);
    EXPECT_FALSE(bullet->ActiveSelf());
    EXPECT_FALSE(pool->ExplosionPool[0]->ActiveSelf());
    EXPECT_FALSE(pool->ExplosionRadiusPool[0]->ActiveSelf());
}

TEST_F(ProjectileTest, LeavingThePlayAreaRetiresAProjectile) {
    BulletsPooling* pool = MakePool(1);
    GameObject* area = Instantiate(Template("Prefabs/Projectiles/PlayArea"));
    area->transform()->SetPosition({0, 0, 0});
    Frames(1);
    GameObject* rocket = Launch(pool->GetBullet(false), {0, 0, 0});
    Frames(20);
    ASSERT_TRUE(rocket->ActiveSelf());  // 10 units of the 30 to the edge
    // At 10 units in 0.4 s the edge, 30 units away, is reached after 1.2 s. The check comes at 1.6
    // s, well before the three-second lifetime, so only leaving the area can have retired the
    // rocket.
    Frames(60);
    EXPECT_FALSE(rocket->ActiveSelf());
    EXPECT_FALSE(pool->ExplosionPool[0]->ActiveSelf());  // no contact, no blast
}

}  // namespace
