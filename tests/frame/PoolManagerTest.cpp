/*
 * Drives the keyed object pools of PoolManager through creation, taking, returning and timed
 * return, and checks free and used counts, hand-out order and parenting after each step. Before
 * each test the fixture builds a manager in the scene and a template in the engine's template
 * storage. A pool has to be created under a key before Take can yield anything for it. Tests that
 * depend on lifetimes advance the engine frame by frame, because an object's own return happens
 * while frames run.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "frame/FrameComponents.h"
#include "frame/pool/PoolManager.h"
#include "frame/pool/PoolObject.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <set>
#include <string>
#include <vector>

using namespace engine;
using Framework::Managers::PoolManager;
using Framework::Managers::PoolObject;

namespace {

// The quaternion takes its real part first, so 1 followed by zeros is the identity rotation.
const glm::quat NO_ROTATION{1, 0, 0, 0};

class PoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Framework::RegisterFrameComponents();
        manager = GameObject::Create("Pools")->AddComponent<PoolManager>();
        coin = GameObject::Create("Coin", Engine::Current().TemplateStorage());
    }
    GameObject* Take(const std::string& key = "coins") { return manager->GetObject(key, {0, 0, 0}, NO_ROTATION); }
    size_t ObjectCount() { return SceneManager::GetActiveScene()->AllObjects().size(); }

    // Declared as a member so that it exists before SetUp creates any object. The two pointers
    // below are plain references that the fixture does not delete.
    Engine eng;
    PoolManager* manager = nullptr;
    GameObject* coin = nullptr;
};

TEST_F(PoolManagerTest, AnUnknownKeyGivesNothingAndCreatesNothing) {
    manager->CreatePool("coins", coin, 2);
    // Counted after the pool is seeded, so the seeds are already included and any growth could
    // only come from the failed take.
    size_t objects = ObjectCount();
    EXPECT_EQ(Take("gems"), nullptr);
    EXPECT_EQ(ObjectCount(), objects);
    EXPECT_FALSE(manager->HasPool("gems"));
}

TEST_F(PoolManagerTest, CreatePoolMarksTheTemplateAndSeedsInactiveInstancesUnderItsParent) {
    manager->CreatePool("coins", coin, 3);
    // CreatePool writes to the template itself: it had no PoolObject before the call and carries
    // one with the pool's key afterwards.
    ASSERT_NE(coin->GetComponent<PoolObject>(), nullptr);
    EXPECT_EQ(coin->GetComponent<PoolObject>()->poolKey, "coins");
    GameObject* parent = manager->PoolParent("coins");
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->Name(), "coins pool");
    EXPECT_EQ(parent->transform()->Parent(), manager->transform());
    ASSERT_EQ(parent->transform()->ChildCount(), 3);
    for (Transform* child : parent->transform()->Children()) {
        EXPECT_FALSE(child->gameObject()->ActiveSelf());
        EXPECT_EQ(child->gameObject()->GetComponent<PoolObject>()->poolKey, "coins");
    }
    EXPECT_EQ(manager->FreeCount("coins"), 3u);
}

TEST_F(PoolManagerTest, SeedThreeTakeFourMakesAFourthAndAllFourComeBackFree) {
    manager->CreatePool("coins", coin, 3);
    // Recorded before the first take, because the fourth object is placed under the same parent
    // and would otherwise be counted as a seed.
    std::set<GameObject*> seeded;
    for (Transform* child : manager->PoolParent("coins")->transform()->Children()) seeded.insert(child->gameObject());
    std::vector<GameObject*> out;
    for (int i = 0; i < 4; ++i) out.push_back(Take());
    // Compared as sets: the first three takes must use up the seeds, in whatever order. The fourth
    // finds the queue empty and gets a new object instead of null.
    EXPECT_EQ(std::set<GameObject*>(out.begin(), out.begin() + 3), seeded);
    EXPECT_EQ(seeded.count(out[3]), 0u);
    EXPECT_EQ(out[3]->transform()->Parent(), manager->PoolParent("coins")->transform());
    EXPECT_EQ(manager->UsedCount("coins"), 4u);
    EXPECT_EQ(manager->FreeCount("coins"), 0u);
    for (GameObject* go : out) manager->ReturnObjectToQueue(go);
    EXPECT_EQ(manager->FreeCount("coins"), 4u);
    EXPECT_EQ(manager->UsedCount("coins"), 0u);
    for (GameObject* go : out) EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(PoolManagerTest, AnObjectComesOutActiveInPlaceAndFreeOnesAreReusedInReturnOrder) {
    manager->CreatePool("coins", coin, 3);
    GameObject* a = Take();
    GameObject* b = Take();
    GameObject* c = Take();
    glm::quat turned = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
    // Returned as b, c, a, which differs from the order they were taken in. Only a first-in,
    // first-out queue then yields b, c, a again; a stack would start with a.
    manager->ReturnObjectToQueue(b);
    manager->ReturnObjectToQueue(c);
    manager->ReturnObjectToQueue(a);
    GameObject* first = manager->GetObject("coins", {1, 2, 3}, turned);
    EXPECT_EQ(first, b);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_NEAR(first->transform()->Position().y, 2.f, 1e-5);
    // The dot product of two unit quaternions is 1 when they are equal, so this compares the whole
    // rotation in one number.
    EXPECT_NEAR(glm::dot(first->transform()->Rotation(), turned), 1.f, 1e-5);
    EXPECT_EQ(Take(), c);
    EXPECT_EQ(Take(), a);  // the last returned is the last handed out again
}

TEST_F(PoolManagerTest, ReturningAnObjectWithoutPoolObjectIsIgnored) {
    manager->CreatePool("coins", coin, 1);
    GameObject* stranger = GameObject::Create("Stranger");
    manager->ReturnObjectToQueue(stranger);
    manager->ReturnObjectToQueue(nullptr);
    // A pooled return deactivates the object, so a stranger that is still active shows that the
    // call left it alone. The null return just before must be tolerated as well.
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_EQ(manager->FreeCount("coins"), 1u);
}

TEST_F(PoolManagerTest, ASecondCreatePoolOfAKeyKeepsTheFirstTemplateAndSeed) {
    manager->CreatePool("coins", coin, 3);
    GameObject* gem = GameObject::Create("Gem", eng.TemplateStorage());
    manager->CreatePool("coins", gem, 5);
    EXPECT_EQ(manager->FreeCount("coins"), 3u);
    EXPECT_EQ(gem->GetComponent<PoolObject>(), nullptr);
    // Four takes against a seed of three: the last object has to be made on demand, which shows
    // that growth also still uses the first template.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Take()->Name(), "Coin");
}

TEST_F(PoolManagerTest, AnObjectReturnsItselfWhenItsLifeTimeHasPassed) {
    // Set on the template before CreatePool, so the seeded instances are made from a template that
    // already has the one-second lifetime.
    coin->AddComponent<PoolObject>()->lifeTime = 1.f;
    manager->CreatePool("coins", coin, 1);
    eng.RunFrame(1.f / 60);
    GameObject* go = Take();
    // At 60 frames a second, 50 frames are about 0.83 s, still inside the lifetime. The 20 that
    // follow bring the total to 70, about 1.17 s, and the object has gone back by itself.
    eng.RunFrames(50);
    EXPECT_TRUE(go->ActiveSelf());
    eng.RunFrames(20);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(manager->FreeCount("coins"), 1u);
}

TEST_F(PoolManagerTest, AReturnOfAnObjectThatIsNotOutIsRefusedWithAWarning) {
    struct Case {
        const char* name;
        bool viaLifeTime;  // returned early, then reached by its own pending lifetime return
    };
    for (Case tc : {Case{"returned twice", false}, Case{"early return then its lifetime", true}}) {
        SCOPED_TRACE(tc.name);
        Engine local;
        // Runs the fixture's setup again now that the local engine exists, which replaces manager
        // and coin with fresh ones for this case.
        SetUp();
        coin->AddComponent<PoolObject>()->lifeTime = 1.f;
        manager->CreatePool("coins", coin, 2);
        GameObject* go = Take();
        manager->ReturnObjectToQueue(go);
        // Opened after the first, valid return, so only what the second return logs is captured.
        ScopedMemoryLog log;
        if (tc.viaLifeTime) {
            // 90 frames are about 1.5 s, well past the one-second lifetime, so a pending timed
            // return has had its chance to fire.
            local.RunFrames(90);
        } else {
            manager->ReturnObjectToQueue(go);
            EXPECT_EQ(log->Entries().size(), 1u);
            EXPECT_EQ(log->Entries()[0].level, LogLevel::Warning);
        }
        EXPECT_EQ(manager->FreeCount("coins"), 2u);  // queued once only
        // With two seeds queued once each, two takes give different objects and empty the queue. A
        // duplicate entry would leave one behind.
        GameObject* first = Take();
        GameObject* second = Take();
        EXPECT_NE(first, second);
        EXPECT_EQ(manager->FreeCount("coins"), 0u);
    }
}

TEST_F(PoolManagerTest, AnEarlyReturnDoesNotCutTheNextTripOutShort) {
    coin->AddComponent<PoolObject>()->lifeTime = 1.f;
    manager->CreatePool("coins", coin, 1);
    GameObject* go = Take();
    eng.RunFrames(30);
    manager->ReturnObjectToQueue(go);
    // The pool holds a single object, so taking again must give the same one, and a timer left
    // over from the first trip would hit it.
    ASSERT_EQ(Take(), go);  // out again, with a full second of its own
    // 30 + 45 = 75 frames since the first take but only 45 since the second, so the object must
    // still be out. Another 25 make 70 for the second trip, which ends it.
    eng.RunFrames(45);       // past the first trip's lifetime
    EXPECT_TRUE(go->ActiveSelf());
    eng.RunFrames(25);
    EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(PoolManagerTest, TheInstanceIsTheScenesPoolManagerAndIsFoundAgainWhenReplaced) {
    EXPECT_EQ(PoolManager::instance(), manager);
    Object::Destroy(manager->gameObject());
    // The lookup is checked only after a frame has run, so that the destruction has been carried
    // out. The null found then must not stick, since the replacement has to be found next.
    eng.RunFrame(1.f / 60);
    EXPECT_EQ(PoolManager::instance(), nullptr);
    auto* replacement = GameObject::Create("Pools2")->AddComponent<PoolManager>();
    EXPECT_EQ(PoolManager::instance(), replacement);
}

}  // namespace
