/*
 * Checks the Extensions helpers in three groups: random picks and number functions that need no
 * scene, searches and component helpers on a small object tree, and the 2D explosion push inside a
 * physics world. The random tests seed their generator first, so each run repeats the same draws
 * and the statistical tolerances hold or fail consistently. The tree tests share a fixture that
 * rebuilds the hierarchy before every test. The physics test can't read a force directly, so it
 * steps the world once and compares the resulting velocity.
 */
#include "persistence/utility/Extensions.h"

#include "engine/core/Engine.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"  // SpriteRenderer's inline destructor needs it
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

using engine::GameObject;
using engine::Transform;
using Framework::Utility::Extensions;
using Framework::Utility::IRandom;

namespace {

// A list element whose weight is handed to Select through returnChance(). The id plays no part in
// the choice; it only tells the tests which element came back.
struct Weighted : IRandom {
    Weighted(int id = 0, float chance = 0) : id(id), chance(chance) {}
    float returnChance() const override { return chance; }
    int id;
    float chance;
};

class Marker : public engine::Component {};

// The order in which SetUp creates the objects is part of the test data, since the searches below
// are checked for the order of their results. The engine member is constructed before SetUp runs,
// so it exists when the first object is created.
class ExtensionsSceneTest : public ::testing::Test {
protected:
    // root
    //   a (tag Enemy)
    //     a1 (tag Enemy, Marker)
    //   b
    //     target
    //   target
    void SetUp() override {
        root = GameObject::Create("root");
        // The root carries the searched tag too, so that a tag search which wrongly included its
        // starting node would be noticed.
        root->SetTag("Enemy");
        a = Child(root, "a", "Enemy");
        a1 = Child(a, "a1", "Enemy");
        b = Child(root, "b", "Untagged");
        deepTarget = Child(b, "target", "Untagged");
        shallowTarget = Child(root, "target", "Untagged");
        a1->AddComponent<Marker>();
    }
    // Tags the object and then attaches it under the parent. Calls for the same parent follow the
    // intended sibling order: b is attached before the root's own "target".
    GameObject* Child(GameObject* parent, const char* name, const char* tag) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetParent(parent->transform());
        return go;
    }
    engine::Engine engine;
    GameObject *root, *a, *a1, *b, *deepTarget, *shallowTarget;
};

}  // namespace

TEST(ExtensionsTest, WeightedPickFollowsTheWeights) {
    Extensions::InitSelectState(1234);
    // The weights add up to 4, so id 0 should get 1/4 of the draws and id 2 should get 3/4, a
    // ratio of 3. Id 1 has no weight and must not turn up at all.
    std::vector<Weighted> items = {{0, 1.0f}, {1, 0.0f}, {2, 3.0f}};
    std::map<int, int> counts;
    const int DRAWS = 40000;
    for (int i = 0; i < DRAWS; ++i) counts[Extensions::Select(items).id]++;
    EXPECT_EQ(counts[1], 0);
    double ratio = double(counts[2]) / counts[0];
    EXPECT_NEAR(ratio, 3.0, 0.15);
    EXPECT_NEAR(double(counts[0]) / DRAWS, 0.25, 0.02);
}

TEST(ExtensionsTest, WeightedPickReportsThePositionAndHandlesPointersAndEmptyLists) {
    Extensions::InitSelectState(99);
    Weighted only(5, 1.0f), never(6, 0.0f);
    std::vector<const Weighted*> pointers = {&never, &only, &never};
    // Neither a valid position nor the -1 used for an empty list, so the checks below prove that
    // Select wrote the index itself.
    int index = -7;
    EXPECT_EQ(Extensions::Select(pointers, index), &only);
    EXPECT_EQ(index, 1);
    std::vector<const Weighted*> empty;
    EXPECT_EQ(Extensions::Select(empty, index), nullptr);
    EXPECT_EQ(index, -1);
    // Without an index argument an empty list has no way to report "nothing", so this form throws
    // where the one above returns null and -1.
    EXPECT_THROW(Extensions::Select(empty), std::out_of_range);
    // All weights zero: nothing is picked on the walk, so the first element comes back.
    std::vector<Weighted> zeros = {{1, 0}, {2, 0}};
    EXPECT_EQ(Extensions::Select(zeros, index).id, 1);
    EXPECT_EQ(index, 0);
    std::array<Weighted, 2> array = {Weighted{3, 0}, Weighted{4, 2}};
    EXPECT_EQ(Extensions::Select(array).id, 4);
}

TEST(ExtensionsTest, RandomPicksStayInTheCollectionAndHonourExclusions) {
    // These picks are seeded through engine::Random, while the weighted ones above are seeded
    // through InitSelectState.
    engine::Random::InitState(5);
    std::vector<int> levels = {3, 4, 5, 6};
    for (int i = 0; i < 200; ++i) {
        int pick = Extensions::Random(levels);
        EXPECT_GE(pick, 3);
        EXPECT_LE(pick, 6);
        int other = Extensions::Random(levels, {3, 4, 5});
        EXPECT_EQ(other, 6);
        EXPECT_NE(Extensions::RandomExcept(levels, 4), 4);
    }
    std::array<int, 2> pair = {8, 9};
    EXPECT_EQ(Extensions::RandomExcept(pair, 8), 9);
    EXPECT_THROW(Extensions::Random(std::vector<int>{}), std::out_of_range);
    // Two failures are kept apart: an empty collection is out_of_range, while one whose elements
    // are all excluded is invalid_argument. Exclusion goes by value, so {2, 2} without 2 has
    // nothing left.
    EXPECT_THROW(Extensions::Random(levels, levels), std::invalid_argument);
    EXPECT_THROW(Extensions::RandomExcept(std::vector<int>{2, 2}, 2), std::invalid_argument);

    // RandomDequeue removes what it returns, which is what ends the loop. The order taken is
    // random, hence the sort before comparing.
    std::vector<int> bag = {1, 2, 3};
    std::vector<int> taken;
    while (!bag.empty()) taken.push_back(Extensions::RandomDequeue(bag));
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 3}));
    EXPECT_THROW(Extensions::RandomDequeue(bag), std::out_of_range);
}

TEST(ExtensionsTest, BetweenAndNumberHelpers) {
    engine::Random::InitState(11);
    int bs = 0;
    for (int i = 0; i < 2000; ++i) {
        float v = Extensions::Between(glm::vec2(1, 2));
        EXPECT_TRUE(v == 1 || v == 2);
        // The third argument is the chance of the second value. The comparison adds 1 for every
        // 20, so about 500 of 2000 draws are expected.
        bs += Extensions::Between(10, 20, 0.25f) == 20;
    }
    EXPECT_NEAR(bs / 2000.0, 0.25, 0.04);
    EXPECT_EQ(Extensions::Between(1, 2, 1.0f), 2);
    EXPECT_EQ(Extensions::Plus(8, 5, 10), 10);
    // The sum 2147483648 doesn't fit an int, so the limit has to be applied without overflowing
    // first. The simpler case above is 8 + 5 = 13, held at 10.
    EXPECT_EQ(Extensions::Plus(2147483647, 1, 2147483647), 2147483647);
    EXPECT_EQ(Extensions::Minus(3, 5, 0), 0);
    EXPECT_EQ(Extensions::Minus(3.5f, 1.0f, 0.0f), 2.5f);
    EXPECT_TRUE(Extensions::Every(6, 3));
    EXPECT_FALSE(Extensions::Every(7, 3));
    EXPECT_TRUE(Extensions::Every(4.5f, 1.5f));
    // A step of zero counts as no match rather than causing a division by zero.
    EXPECT_FALSE(Extensions::Every(5, 0));
    engine::Color c = Extensions::SetAlpha(engine::Color(0.1f, 0.2f, 0.3f, 1), 0.5f);
    EXPECT_EQ(c, engine::Color(0.1f, 0.2f, 0.3f, 0.5f));
}

TEST_F(ExtensionsSceneTest, FindDeepIsPreOrderAndStartsWithTheNode) {
    EXPECT_EQ(Extensions::FindDeep(root->transform(), "root"), root->transform());
    // The visiting order is root, a, a1, b, b's target, root's target. The deeper one is met
    // first, although the other is a direct child of the root.
    EXPECT_EQ(Extensions::FindDeep(root->transform(), "target"), deepTarget->transform());
    EXPECT_EQ(Extensions::FindDeep(b->transform(), "target"), deepTarget->transform());
    EXPECT_EQ(Extensions::FindDeep(root->transform(), "none"), nullptr);
}

TEST_F(ExtensionsSceneTest, FindObjectsWithTagListsEachChildBeforeItsMatchesAndSkipsTheParent) {
    EXPECT_EQ(Extensions::FindObjectsWithTag(root->transform(), "Enemy"), (std::vector<GameObject*>{a, a1}));
    EXPECT_TRUE(Extensions::FindObjectsWithTag(a1->transform(), "Enemy").empty());
}

TEST_F(ExtensionsSceneTest, ComponentHelpers) {
    Marker* found = Extensions::Find<Marker>(root, "a/a1");
    EXPECT_EQ(found, a1->GetComponent<Marker>());
    // An existing path without the component gives null, but a path that leads nowhere throws.
    EXPECT_EQ(Extensions::Find<Marker>(root, "b"), nullptr);
    EXPECT_THROW(Extensions::Find<Marker>(root, "a/missing"), std::invalid_argument);

    Marker* added = Extensions::AddGet<Marker>(b);
    EXPECT_EQ(Extensions::AddGet<Marker>(b->transform()), added);
    EXPECT_EQ(b->GetComponents<Marker>().size(), 1u);

    EXPECT_EQ(Extensions::GetAll<Marker>(root->transform()).size(), 2u);
    a->SetActive(false);
    // a1 is still active itself, but its parent is off, so its Marker drops out and only the one
    // on b remains.
    EXPECT_EQ(Extensions::GetAll<Marker>(root->transform()), std::vector<Marker*>{added});
}

TEST_F(ExtensionsSceneTest, SetAlphaOnASpriteRendererKeepsItsColour) {
    auto* sprite = b->AddComponent<engine::SpriteRenderer>();
    sprite->color = engine::Color(0.1f, 0.2f, 0.3f, 1);
    Extensions::SetAlpha(sprite, 0.25f);
    EXPECT_EQ(sprite->color, engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
    // The colour form leaves the renderer alone.
    engine::Color faded = Extensions::SetAlpha(sprite, engine::Color(1, 0.5f, 0, 1), 0.75f);
    EXPECT_EQ(faded, engine::Color(1, 0.5f, 0, 0.75f));
    EXPECT_EQ(sprite->color, engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
    Extensions::SetAlpha(static_cast<engine::SpriteRenderer*>(nullptr), 0.5f);
}

TEST(ExtensionsPhysicsTest, ExplosionForce2DPushesAwayAndFallsOffWithDistance) {
    struct Case {
        glm::vec3 body;
        glm::vec2 force;  // expected, for expForce 20 at the origin with radius 10
    };
    // The third case lies sqrt(4 + 25) = sqrt(29) from the origin, about 5.39, which leaves a
    // share of about 0.46 of the full force.
    const float zOffsetShare = 1.f - std::sqrt(29.f) / 10.f;
    // Expected force is direction times 20 times (1 - distance / 10). For (3, 4, 0) the distance
    // is 5, so 20 * 0.5 = 10 along (0.6, 0.8) gives (6, 8).
    const Case cases[] = {
        {{3, 4, 0}, {6, 8}},                                          // half way out: half the force
        {{-1, 0, 0}, {-18, 0}},                                       // near the centre
        {{0, -2, 5}, {0, -2 / std::sqrt(29.f) * 20 * zOffsetShare}},  // depth counts in the distance only
        {{12, 0, 0}, {0, 0}},                                         // beyond the radius
        {{0, 0, 0}, {0, 0}},                                          // at the centre: no direction
    };
    constexpr float STEP = 0.02f;
    constexpr float MASS = 2.f;
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.body.x << ", " << tc.body.y << ", " << tc.body.z);
        engine::Engine eng;
        engine::Physics2DWorld world;
        eng.AddSystem(&world);
        GameObject* go = GameObject::Create("Crate");
        go->transform()->SetPosition(tc.body);
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        // Without gravity the velocity after the step comes from the push alone.
        body->SetGravityScale(0);
        body->SetMass(MASS);
        Extensions::AddExplosionForce2D(body, 20.f, {0, 0, 0}, 10.f);
        world.PhysicsStep(STEP);
        // One step turns force into velocity as force * time / mass: 6 * 0.02 / 2 = 0.06 for the
        // first case.
        glm::vec2 expected = tc.force * STEP / MASS;
        EXPECT_NEAR(body->Velocity().x, expected.x, 1e-5f);
        EXPECT_NEAR(body->Velocity().y, expected.y, 1e-5f);
    }
    // A zero radius or a missing body does nothing (and leaves no NaN behind).
    engine::Engine eng;
    engine::Physics2DWorld world;
    eng.AddSystem(&world);
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({1, 0, 0});
    auto* body = crate->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    Extensions::AddExplosionForce2D(body, 20.f, {0, 0, 0}, 0.f);
    Extensions::AddExplosionForce2D(nullptr, 20.f, {0, 0, 0}, 10.f);
    world.PhysicsStep(STEP);
    EXPECT_EQ(body->Velocity(), glm::vec2(0));
}
