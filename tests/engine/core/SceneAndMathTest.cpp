/*
 * Exercises scene loading and unloading, scripted scene builders, rotation and parenting math,
 * random ranges and the development log. A load or unload is only requested by the call and takes
 * effect while frames run, so the scene tests run frames before they check anything. The tests on
 * the shared fixture read scene files from the core fixture folder, and component callbacks land
 * in one journal whose order can then be compared. The other tests make their own engine or need
 * none.
 */
#include "TestComponents.h"

#include "engine/core/Coordinates.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneFileBuilder.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;
using testing_core::Journal;

namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    // The build list gives "Lifecycle" index 0 and "Second" index 1, which is what lets a test
    // load by number and check BuildIndex(). The journal outlives a single test, so without the
    // clear, entries of an earlier test would still be found.
    void SetUp() override {
        testing_core::RegisterTestComponents();
        Journal().clear();
        eng.SetAssetDir(BLASTBACK_TEST_FIXTURES "/core");
        SceneManager::SetBuildList({"Lifecycle", "Second"});
    }
    // As a member, the engine exists before SetUp() runs, and each test gets a new one because
    // gtest builds a new fixture object per test.
    Engine eng{SceneFiles()};
};

TEST_F(SceneManagerTest, SingleLoadReplacesAndRaisesNotificationsInOrder) {
    std::vector<std::string> events;
    // Both handlers append to the same list, so the order between the two kinds of notification
    // can be checked, not just the order within one kind.
    SceneManager::ActiveSceneChanged().Add([&](Scene*, Scene* now) { events.push_back("active:" + now->Name()); });
    SceneManager::SceneLoaded().Add([&](Scene* s, LoadSceneMode) { events.push_back("loaded:" + s->Name()); });
    SceneManager::LoadScene(0);
    eng.RunFrame(1.f / 60);
    SceneManager::LoadScene("Second");
    eng.RunFrame(1.f / 60);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->BuildIndex(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"active:Lifecycle", "loaded:Lifecycle", "active:Second", "loaded:Second"}));
    // The old scene's objects were destroyed before the new one woke.
    auto destroyed = std::find(Journal().begin(), Journal().end(), "a.OnDestroy");
    auto woke = std::find(Journal().begin(), Journal().end(), "second.Awake");
    EXPECT_LT(destroyed, woke);
}

// A builder that makes one object per scene and fails the scenes it is told to.
class ScriptedBuilder : public ISceneBuilder {
public:
    // The engine takes ownership of the builder, so the names go into a vector that belongs to the
    // test, which can still read them after the builder is handed over.
    explicit ScriptedBuilder(std::vector<std::string>& asked) : asked(asked) {}
    // The object is made even when the build is about to fail. That gives the test something a
    // failed load has to clean up. An empty error means the build succeeded.
    Result Build(const std::string& name, Scene& scene) override {
        asked.push_back(name);
        Result r;
        r.objects.push_back(GameObject::Create("built:" + name, &scene));
        if (name == "Broken") r.error = "Broken: nothing good in it";
        return r;
    }
    std::vector<std::string>& asked;
};

TEST(SceneBuilderTest, TheEngineBuildsScenesOnlyThroughTheBuilderItWasGiven) {
    struct Case {
        std::string scene;
        bool withBuilder;
        std::string error;  // empty: the scene loads
    };
    const std::vector<Case> cases = {
        {"Level", true, ""},
        {"Broken", true, "Broken: nothing good in it"},
        {"Level", false, "scene \"Level\": this engine builds no scenes (it was given no scene builder)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + (c.withBuilder ? " with a builder" : " without one"));
        std::vector<std::string> asked;
        // Declared after the vector, so the engine and its builder are destroyed first and the
        // builder's reference stays valid for its whole life.
        Engine eng{c.withBuilder ? std::make_unique<ScriptedBuilder>(asked) : nullptr};
        auto op = SceneManager::LoadSceneAsync(c.scene);
        eng.RunFrames(2);  // built in one frame, activated in the next
        EXPECT_TRUE(op->IsDone());
        EXPECT_EQ(op->Error(), c.error);
        EXPECT_EQ(asked, c.withBuilder ? std::vector<std::string>{c.scene} : std::vector<std::string>{});
        bool loaded = c.error.empty();
        // A load that fails leaves the engine's "Untitled" scene active, so there is one scene in
        // either case.
        EXPECT_EQ(SceneManager::GetActiveScene()->Name(), loaded ? c.scene : "Untitled");
        EXPECT_EQ(SceneManager::SceneCount(), 1);
        // What a failed build left behind is gone with its scene.
        EXPECT_EQ(GameObject::Find("built:" + c.scene) != nullptr, loaded);
        EXPECT_EQ(eng.LoadErrors().size(), loaded ? 0u : 1u);
    }
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsScenesAndUnloadRemovesOne) {
    SceneManager::LoadScene("Lifecycle");
    eng.RunFrame(1.f / 60);
    SceneManager::LoadScene("Second", LoadSceneMode::Additive);
    eng.RunFrame(1.f / 60);
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    // An additive load does not change the active scene; the one loaded first keeps that role.
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Lifecycle");
    auto op = SceneManager::UnloadSceneAsync("Lifecycle");
    eng.RunFrame(1.f / 60);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("Second"), nullptr);
}

TEST_F(SceneManagerTest, BackgroundLoadStopsAtNineTenthsUntilActivationIsAllowed) {
    auto op = SceneManager::LoadSceneAsync("Second");
    // This has to come before any frame runs, or the scene could be activated before the test
    // looks at it.
    op->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(op->Progress(), 0.f);
    // Five frames are more than the load needs, so 0.9 is where it rests and not a value caught in
    // passing.
    eng.RunFrames(5);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(GameObject::Find("Second"), nullptr);  // loaded, not woken
    op->SetAllowSceneActivation(true);
    eng.RunFrame(1.f / 60);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.f);
    EXPECT_NE(GameObject::Find("Second"), nullptr);
}

TEST(CoordinatesTest, EulerAnglesApplyZThenXThenYAndPositiveZTurnsXTowardY) {
    // Turning +x by 90 degrees about z must give +y, which fixes the sign of the rotation.
    glm::vec3 x = EulerToQuat({0, 0, 90}) * VEC_RIGHT;
    EXPECT_NEAR(x.y, 1.f, 1e-5f);
    // z first then x: x axis -> y (z=90) -> y stays... then x by 90 turns y toward z.
    glm::vec3 v = EulerToQuat({90, 0, 90}) * VEC_RIGHT;
    EXPECT_NEAR(v.z, 1.f, 1e-5f);
    // ...and y last: z toward x.
    glm::vec3 w = EulerToQuat({90, 90, 90}) * VEC_RIGHT;
    EXPECT_NEAR(w.x, 1.f, 1e-5f);
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(-45, 200, 5), glm::vec3(80, 0, 350)}) {
        glm::quat a = EulerToQuat(e), b = EulerToQuat(QuatToEuler(a));
        // The rotations are compared, not the angles, because different angles can describe the
        // same turn, such as 200 and -160 degrees. The absolute value is needed since a quaternion
        // and its negative are the same rotation.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(TransformTest, WorldPlacementFollowsParentAndReparentingKeepsWorldPosition) {
    Engine eng{SceneFiles()};
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C");
    parent->transform()->SetPosition({1, 2, 3});
    parent->transform()->SetEulerAngles({0, 0, 90});
    // With false the child's local values are kept, and the position set next counts from the
    // parent. The parent's 90 degree turn takes (1, 0, 0) to (0, 1, 0), and adding its position
    // (1, 2, 3) gives (1, 3, 3).
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({1, 0, 0});
    glm::vec3 p = child->transform()->Position();
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 3, 1e-5f);
    // With true the local values are recomputed instead, so y stays 3 although the parent is gone.
    child->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform()->Position().y, 3, 1e-5f);
    EXPECT_EQ(parent->transform()->ChildCount(), 0);
}

TEST(RandomTest, RangesHonourTheirEnds) {
    Engine eng{SceneFiles()};
    Random::InitState(7);
    std::set<int> ints;
    // With 2000 draws over four values, a value missing from the set means that it cannot be
    // drawn, not bad luck.
    for (int i = 0; i < 2000; ++i) ints.insert(Random::Range(0, 4));
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3}));  // top excluded
    // Equal ends give that value back, although the excluded top would leave the range empty.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 2000; ++i) {
        float f = Random::Range(-1.f, 1.f);
        // Unlike the integer form, the float form may return its upper end, so both comparisons
        // include equality.
        ASSERT_TRUE(f >= -1.f && f <= 1.f);
        ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.f);
    }
    // Seeding again with the same number must restart the same sequence, so the first draw after
    // each seeding matches.
    Random::InitState(7);
    int first = Random::Range(0, 1000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), first);
}

TEST(LogTest, DevelopmentFacadeWritesOnlyInDevelopmentBuilds) {
    ScopedMemoryLog log;
    DevLog::Info("level {} of {}", 3, 15);
    // The branch follows the build's own flag, so the test holds in both kinds of build.
    if (DevLog::ENABLED)
        EXPECT_TRUE(log->Contains("level 3 of 15"));
    else
        EXPECT_TRUE(log->Entries().empty());
}

}  // namespace
