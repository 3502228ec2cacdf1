/*
 * Exercises 2D physics: bodies that fall, take forces and follow their transforms, and point and
 * ray queries with their order, layer masks and length limits. The fixture sets up an engine with
 * a world in it, Rect and Disc place colliders with or without a body, and Steps advances time by
 * a fixed amount. Many queries run with no step before them, so they must see colliders that were
 * just added, switched off or switched on. The last cases cover world lifetime and non-finite
 * input.
 */
#include "engine/core/Coordinates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace engine;

namespace {

constexpr float STEP = 0.02f;

class Physics2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysics2DComponents();
        // Set before the world is added, since gravity and the layers that ignore each other come
        // from the project settings in this folder.
        eng.SetAssetDir(BLASTBACK_TEST_FIXTURES "/physics");
        physics = std::make_unique<Physics2DWorld>();
        eng.AddSystem(physics.get());
    }
    void Steps(int n) { eng.RunFrames(n, STEP); }

    // Without a body the collider is static. The object is placed at depth 0, and size is the full
    // width and height, not half of it.
    GameObject* Rect(const std::string& name, glm::vec2 pos, glm::vec2 size, bool body, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({pos, 0});
        go->AddComponent<BoxCollider2D>()->SetSize(size);
        if (body) go->AddComponent<Rigidbody2D>();
        return go;
    }
    GameObject* Disc(const std::string& name, glm::vec2 pos, float radius, bool body, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({pos, 0});
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        if (body) go->AddComponent<Rigidbody2D>();
        return go;
    }
    // Keeps the order of the query, so comparing the names checks the order of the results too.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        for (Collider2D* c : cs) out.push_back(c->gameObject()->Name());
        return out;
    }

    Engine eng;
    // Declared after eng and so destroyed before it: the engine is still alive when the world
    // goes.
    std::unique_ptr<Physics2DWorld> physics;
};

TEST_F(Physics2DTest, BodyFallsOntoStaticGroundAndRests) {
    EXPECT_EQ(Physics2D::Gravity(), glm::vec2(0, -10));  // from the fixture's project settings
    Rect("Ground", {0, -0.5f}, {20, 1}, false);
    GameObject* box = Rect("Box", {0, 3}, {1, 1}, true);
    // Same x and y as before but at depth 7, a value the simulation has no use for and must not
    // overwrite when it writes the pose.
    box->transform()->SetPosition({0, 3, 7});
    Steps(150);
    glm::vec3 p = box->transform()->Position();
    EXPECT_NEAR(p.y, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(p.z, 7);  // depth is left alone
    EXPECT_EQ(physics->BodyCount(), 1);
}

TEST_F(Physics2DTest, LayersThatIgnoreEachOtherPassThrough) {
    Rect("Ground", {0, -0.5f}, {20, 1}, false, 9);
    GameObject* box = Rect("Box", {0, 1}, {1, 1}, true, 8);
    Steps(50);
    // The ground covers y from -1 to 0 and the box starts above it, so a centre below -1 means
    // that it fell through.
    EXPECT_LT(box->transform()->Position().y, -1);
}

TEST_F(Physics2DTest, OverlapPointAllIsOrderedByDistanceToTheColliderCentre) {
    Rect("Wide", {0, 0}, {10, 10}, false);
    Disc("Near", {0.2f, 0}, 1, false);
    Rect("Mid", {1, 1}, {3, 3}, false);
    Disc("Elsewhere", {8, 8}, 1, false);
    auto names = Names(Physics2D::OverlapPointAll({0, 0}));
    // The centres lie 0, 0.2 and about 1.41 from the origin. From (0.8, 0.5) the distances are
    // about 0.54 for Mid, 0.78 for Near and 0.94 for Wide, which turns the order round.
    EXPECT_EQ(names, (std::vector<std::string>{"Wide", "Near", "Mid"}));
    names = Names(Physics2D::OverlapPointAll({0.8f, 0.5f}));
    EXPECT_EQ(names, (std::vector<std::string>{"Mid", "Near", "Wide"}));
    EXPECT_EQ(Physics2D::OverlapPoint({8, 8})->gameObject()->Name(), "Elsewhere");
    EXPECT_EQ(Physics2D::OverlapPoint({20, 20}), nullptr);
}

TEST_F(Physics2DTest, QueriesKeepToTheLayerMaskAndSeeTriggers) {
    GameObject* a = Rect("A", {0, 0}, {2, 2}, false, 3);
    a->GetComponent<Collider2D>()->SetIsTrigger(true);
    Rect("B", {0, 0}, {2, 2}, false, 4);
    // The mask holds one bit per layer, so 1u << 3 admits layer 3 alone. A is a trigger and is
    // still found.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, 1u << 3)), std::vector<std::string>{"A"});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, 1u << 4)), std::vector<std::string>{"B"});
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}, 1u << 5).empty());
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {0, 0}, 0, (1u << 3) | (1u << 4)).size(), 2u);
}

TEST_F(Physics2DTest, ZeroLengthRayFindsEveryColliderAtThePointAtDistanceZero) {
    Rect("First", {0, 0}, {4, 4}, false);
    Disc("Second", {0.5f, 0}, 1, false);
    Rect("Away", {5, 5}, {1, 1}, false);
    // Three ways to ask for a ray of no length: neither direction nor distance, a direction with
    // distance 0, and a distance with no direction to go in. All must act as a point query.
    for (auto [direction, distance] : {std::pair{glm::vec2(0, 0), 0.f}, std::pair{glm::vec2(1, 0), 0.f},
                                       std::pair{glm::vec2(0, 0), 5.f}}) {
        std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0.2f, 0}, direction, distance);
        ASSERT_EQ(hits.size(), 2u);
        std::vector<std::string> names;
        for (auto& h : hits) {
            EXPECT_EQ(h.distance, 0);
            EXPECT_EQ(h.point, glm::vec2(0.2f, 0));
            names.push_back(h.collider->gameObject()->Name());
        }
        // Hits at equal distance have no order this test relies on, so the names are sorted before
        // comparing. The single query must still agree with the first entry of the unsorted list.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"First", "Second"}));
        // The single query gives the first of them.
        EXPECT_EQ(Physics2D::Raycast({0.2f, 0}, direction, distance).collider, hits[0].collider);
    }
    // The point lies outside all three shapes; First, the nearest, ends at x = 2 and y = -2.
    EXPECT_FALSE(Physics2D::Raycast({3, -3}, {0, 0}, 0));
}

TEST_F(Physics2DTest, RayHitsAreOrderedAlongTheRay) {
    Rect("Start", {0, 0}, {1, 1}, false);
    Rect("Far", {6, 0}, {1, 1}, false);
    GameObject* near = Disc("Near", {3, 0}, 0.5f, true);
    near->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    // The direction has length 2, but distances must come back in world units: Near's edge is at 3
    // - 0.5 = 2.5 and Far's at 6 - 0.5 = 5.5. Start holds the origin of the ray, so its distance
    // is 0.
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, 0}, {2, 0});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->Name(), "Start");
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[1].collider->gameObject()->Name(), "Near");
    EXPECT_NEAR(hits[1].distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hits[1].normal.x, -1, 1e-3f);
    EXPECT_EQ(hits[1].rigidbody, near->GetComponent<Rigidbody2D>());
    EXPECT_EQ(hits[2].collider->gameObject()->Name(), "Far");
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-3f);
    // A length of 4 gets past Near at 2.5 but stops short of Far at 5.5.
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 4).size(), 2u);  // length-limited
}

struct Force2DCase {
    ForceMode2D mode;
    // Velocity along x right after AddForce, before the world has stepped.
    float immediate;
    // Velocity after the next step, and again after the one following it: a force acts for one
    // step and is then used up.
    float afterStep;
};

class Force2DTest : public Physics2DTest, public ::testing::WithParamInterface<Force2DCase> {};

TEST_P(Force2DTest, ChangesVelocityByItsRule) {
    GameObject* go = Rect("Box", {0, 0}, {1, 1}, true);
    auto* rb = go->GetComponent<Rigidbody2D>();
    // Gravity is off so that the box keeps the speed the force gave it, with nothing to fall onto
    // or drift from.
    rb->SetGravityScale(0);
    rb->SetMass(2);
    Steps(1);
    rb->AddForce({10, 0}, GetParam().mode);
    EXPECT_NEAR(rb->Velocity().x, GetParam().immediate, 1e-4f);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, GetParam().afterStep, 1e-4f);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, GetParam().afterStep, 1e-4f);
}

// With a force of 10 on a mass of 2, Force gives an acceleration of 5 for one step, 5 * 0.02 =
// 0.1, and nothing before that step. Impulse changes the velocity by 10 / 2 = 5 at once.
INSTANTIATE_TEST_SUITE_P(Modes, Force2DTest,
                         ::testing::Values(Force2DCase{ForceMode2D::Force, 0, 10.f / 2 * STEP},
                                           Force2DCase{ForceMode2D::Impulse, 5, 5}));

TEST_F(Physics2DTest, ForceAtAPointSpinsAndTorqueTurns) {
    GameObject* go = Disc("Disc", {0, 0}, 0.5f, true);
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    Steps(1);
    // An upward push on the right edge, half a unit from the centre, turns the disc as well as
    // lifting it.
    rb->AddForceAtPosition({0, 1}, {0.5f, 0}, ForceMode2D::Impulse);
    EXPECT_GT(rb->AngularVelocity(), 0);  // counter-clockwise
    Steps(10);
    // The turn must reach the transform too: after a small counter-clockwise turn the object's
    // right axis points slightly upwards.
    glm::vec3 right = go->transform()->Rotation() * VEC_RIGHT;
    EXPECT_GT(right.y, 0);
}

TEST_F(Physics2DTest, MovedTransformMovesTheBodyAndChildColliderIsAPart) {
    GameObject* body = GameObject::Create("Body");
    auto* rb = body->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* part = GameObject::Create("Part");
    part->transform()->SetParent(body->transform(), false);
    part->transform()->SetLocalPosition({2, 0, 0});
    auto* box = part->AddComponent<BoxCollider2D>();
    // The link to the parent's body is there at once, before any step has run.
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    body->transform()->SetPosition({10, 0, 0});
    Steps(1);
    // The part is 2 to the right of its body, so moving the body to x = 10 puts it at 12 and must
    // leave nothing at 2.
    EXPECT_EQ(Physics2D::OverlapPoint({12, 0}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    EXPECT_NEAR(glm::length(box->WorldCenter() - glm::vec2(12, 0)), 0, 1e-4f);
    // Without its body the part is a static collider where it stands.
    rb->SetEnabled(false);
    // No step runs after the body is switched off, so the collider must change over right away and
    // keep its place at x = 12.
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({12, 0}), box);
}

TEST_F(Physics2DTest, DisabledColliderIsNotFound) {
    GameObject* go = Rect("Box", {0, 0}, {1, 1}, false);
    go->GetComponent<Collider2D>()->SetEnabled(false);
    // There is no step between the switch and the query, so a collider that is off must vanish
    // from the results immediately.
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    go->GetComponent<Collider2D>()->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);
}

TEST(Physics2DWorldLifetimeTest, WorldAddedLateTakesInObjectsAlreadyThere) {
    RegisterPhysics2DComponents();
    Engine eng;
    GameObject* go = GameObject::Create("Box");
    go->AddComponent<BoxCollider2D>();
    go->AddComponent<Rigidbody2D>();
    eng.RunFrames(2, STEP);
    {
        Physics2DWorld physics;
        eng.AddSystem(&physics);
        // Queried before the world has run a frame: the box made earlier must already be known to
        // it.
        EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), go->GetComponent<Collider2D>());
        eng.RunFrames(10, STEP);
        EXPECT_EQ(physics.BodyCount(), 1);
        EXPECT_LT(go->transform()->Position().y, 0);
    }
    // The world went first: the components keep their own state and are safe to use.
    auto* rb = go->GetComponent<Rigidbody2D>();
    rb->AddForce({1, 0}, ForceMode2D::Impulse);
    // With no world the impulse is dropped, and the velocity reads as zero.
    EXPECT_EQ(rb->Velocity(), glm::vec2(0));
    go->SetActive(false);
    go->SetActive(true);
}

}  // namespace

namespace {

TEST_F(Physics2DTest, NonFiniteInputIsIgnored) {
    GameObject* box = Rect("Box", {0, 0}, {1, 1}, true);
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    Steps(1);
    float nan = std::nanf("");
    rb->AddForce({nan, 0}, ForceMode2D::Impulse);
    rb->SetVelocity({0, nan});
    box->transform()->SetPosition({nan, 0, 0});
    Steps(3);
    // Exact equality holds because nothing acts on the box: gravity is off and the bad force,
    // velocity and position were all ignored.
    EXPECT_EQ(rb->Position(), glm::vec2(0, 0));
    EXPECT_EQ(rb->Velocity(), glm::vec2(0, 0));
    // The box covers the origin, yet a point or a ray direction with a NaN part finds nothing.
    EXPECT_TRUE(Physics2D::OverlapPointAll({nan, 0}).empty());
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {nan, 1}));
}

}  // namespace
