/*
 * Checks what ray queries report: which collider, in what order, at what distance, and when
 * nothing at all. Most scenes place shapes across the z axis and shoot along it, so an expected
 * distance is the shape's centre less its half depth. Many queries run before any step, so
 * colliders must be found as soon as they are created. The single and the all-hits query are
 * compared with each other, and the edge cases cover rays that start inside a shape, rays without
 * direction, and a world taken out of the engine.
 */
#include "PhysicsTestWorld.h"

#include "engine/physics/Physics.h"

using namespace engine;
using namespace testing_physics;

namespace {

class RaycastTest : public PhysicsTest {
protected:
    // Three plates across the z axis at 2, 4 and 6, the middle one a trigger, the far one a body.
    void Plates() {
        // Each plate is 0.2 deep, so the faces toward the origin are at 1.9, 3.9 and 5.9.
        near = Box("Near", {0, 0, 2}, {2, 2, 0.2f}, false);
        middle = Box("Middle", {0, 0, 4}, {2, 2, 0.2f}, false);
        middle->GetComponent<Collider>()->SetIsTrigger(true);
        far = Box("Far", {0, 0, 6}, {2, 2, 0.2f}, true);
        // Kinematic, so the plate has a body for hits to report yet does not fall out of the ray's
        // way.
        far->GetComponent<Rigidbody>()->SetIsKinematic(true);
    }
    // These stay null until Plates runs; tests that build their own scene must not use them.
    GameObject* near = nullptr;
    GameObject* middle = nullptr;
    GameObject* far = nullptr;
};

TEST_F(RaycastTest, NearestHitGivesPointNormalDistanceAndOwner) {
    Plates();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 0.25f, 0}, {0, 0, 2}, hit));  // direction need not be unit length
    EXPECT_EQ(hit.collider, near->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, near->transform());
    // Distance is in world units whatever the direction's length: with a direction of length 2 it
    // is still 1.9, not 0.95.
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 1.9f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
}

struct RayCase {
    const char* name;
    float maxDistance;
    QueryTriggerInteraction triggers;
    std::vector<std::string> expected;
};

class RaycastAllTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastAllTest, FindsEveryColliderNearestFirst) {
    Plates();
    const RayCase& c = GetParam();
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, c.maxDistance, Physics::ALL_LAYERS, c.triggers);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->gameObject()->Name());
    EXPECT_EQ(names, c.expected);
    // Strictly increasing distances show that the order comes from the hits themselves and not
    // just from matching names.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    if (!hits.empty() && names.back() == "Far") {
        EXPECT_EQ(hits.back().rigidbody, far->GetComponent<Rigidbody>());
    }
    // The nearest single hit agrees with the first of all hits.
    RaycastHit first;
    bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, first, c.maxDistance, Physics::ALL_LAYERS, c.triggers);
    // Has to be fatal, since the check below reads the first element of the list.
    ASSERT_EQ(any, !hits.empty());
    if (any) {
        EXPECT_EQ(first.collider, hits.front().collider);
    }
}

// The limits are set around the faces: 1.5 ends before 1.9, 3.5 reaches the first plate but not
// 3.9, and 5.95 passes the far face at 5.9 though it stops short of that plate's centre at 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastAllTest,
    ::testing::Values(RayCase{"Unlimited", Physics::INFINITE_DISTANCE, QueryTriggerInteraction::Collide, {"Near", "Middle", "Far"}},
                      RayCase{"IgnoringTriggers", Physics::INFINITE_DISTANCE, QueryTriggerInteraction::Ignore, {"Near", "Far"}},
                      RayCase{"ShortOfTheMiddle", 3.5f, QueryTriggerInteraction::Collide, {"Near"}},
                      RayCase{"ReachesTheFarFace", 5.95f, QueryTriggerInteraction::Collide, {"Near", "Middle", "Far"}},
                      RayCase{"TooShort", 1.5f, QueryTriggerInteraction::Collide, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class RayFromInsideTest : public RaycastTest, public ::testing::WithParamInterface<ColliderShape::Kind> {};

TEST_P(RayFromInsideTest, ColliderTheRayStartsInIsNotHit) {
    GameObject* room = GameObject::Create("Room");
    // All three shapes reach from -2 to 2 along z, so a ray from z = 0.5 starts inside each of
    // them and the crate's face at 4.5 lies outside.
    switch (GetParam()) {
        case ColliderShape::Kind::Box: room->AddComponent<BoxCollider>()->SetSize({4, 4, 4}); break;
        case ColliderShape::Kind::Sphere: room->AddComponent<SphereCollider>()->SetRadius(2); break;
        case ColliderShape::Kind::Capsule: {
            auto* c = room->AddComponent<CapsuleCollider>();
            c->SetRadius(1);
            c->SetHeight(4);
            c->SetDirection(2);
            break;
        }
    }
    GameObject* crate = Box("Crate", {0, 0, 5}, {1, 1, 1}, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0.5f}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, crate->GetComponent<Collider>());
    std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0.5f}, {0, 0, 1});
    // One hit means the room is not reported on the way out either, where the ray crosses its far
    // side from within.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NE(all[0].collider, room->GetComponent<Collider>());
    // From outside, the same collider is hit.
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    // Coming from z = -5 the ray meets the room at -2, well before the crate.
    EXPECT_EQ(hit.collider, room->GetComponent<Collider>());
}

INSTANTIATE_TEST_SUITE_P(Shapes, RayFromInsideTest,
                         ::testing::Values(ColliderShape::Kind::Box, ColliderShape::Kind::Sphere,
                                           ColliderShape::Kind::Capsule));

TEST_F(RaycastTest, HitsEachShapeKindAtItsSurface) {
    GameObject* ball = Ball("Ball", {0, 0, 5}, 0.5f, false);
    GameObject* pill = GameObject::Create("Pill");
    pill->transform()->SetPosition({3, 0, 5});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    // The height includes the round caps, so a height of 2 reaches 1 from the centre at z = 5 and
    // the cap is met at 4.
    capsule->SetHeight(2);
    capsule->SetDirection(2);  // along z: the ray meets its end cap
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), ball);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
}

TEST_F(RaycastTest, ScaledAndOffsetCollidersAreWhereTheyLook) {
    GameObject* wall = Box("Wall", {0, 0, 10}, {1, 1, 1}, false);
    wall->transform()->SetLocalScale({4, 4, 2});
    wall->GetComponent<Collider>()->SetCenter({0, 0, -1});  // in local units: 2 world units nearer
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1.5f, 0, 0}, {0, 0, 1}, hit));
    // The offset of -1 is scaled by 2, moving the centre from 10 to 8. The depth is also doubled
    // to 2, which puts the near face at 7.
    EXPECT_NEAR(hit.distance, 7, 1e-3f);
    // Scaled to a width of 4 the wall reaches x = 2, so the ray at 1.5 hits and this one at 2.5
    // misses.
    EXPECT_FALSE(Physics::Raycast({2.5f, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(RaycastTest, ZeroDirectionAndNoWorldFindNothing) {
    Plates();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}).empty());
    // The static queries work on the world registered with the engine. The plates and the world
    // object still exist here, but the same ray along z no longer finds them.
    eng.RemoveSystem(physics.get());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(RaycastTest, MovedStaticColliderIsFoundWhereItWasMoved) {
    GameObject* wall = Box("Wall", {0, 0, 5}, {1, 1, 0.2f}, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    wall->transform()->SetPosition({0, 0, 8});
    // The first ray found the wall at its old place, so this step has to carry the new transform
    // into a collider the world already knows.
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.9f, 1e-3f);
}

}  // namespace
