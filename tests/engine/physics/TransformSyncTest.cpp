/*
 * Checks the traffic between transforms and the physics world in both directions: steps write
 * simulated motion to transforms, and edits made to a transform are taken into the simulation by
 * the next step. The usual pattern is to change something, run Steps, then read back a position, a
 * velocity or a ray cast. Ray casts matter here because they show where the world holds a shape,
 * whatever the transform says. Later cases cover a world that comes after its objects or goes
 * before them, non-finite input, and a change of parent.
 */
#include "PhysicsTestWorld.h"

#include "engine/core/Coordinates.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

using namespace engine;
using namespace testing_physics;

namespace {

class TransformSyncTest : public PhysicsTest {};

TEST_F(TransformSyncTest, BodyMotionIsWrittenToTheTransformEveryStep) {
    GameObject* box = Box("Box", {0, 10, 0}, {1, 1, 1}, true);
    Steps(1);
    auto* rb = box->GetComponent<Rigidbody>();
    // Gravity acts on y alone, so ten steps at speed 1 must give x = 10 * STEP closely, while y
    // need only have dropped below 10.
    rb->SetVelocity({1, 0, 0});
    Steps(10);
    glm::vec3 p = box->transform()->Position();
    EXPECT_NEAR(p.x, 10 * STEP, 1e-4f);
    EXPECT_LT(p.y, 10);
    // The collider has no centre offset, so the mass centre and the written position must agree
    // exactly, not just within a tolerance.
    EXPECT_EQ(rb->WorldCenterOfMass(), p);
}

TEST_F(TransformSyncTest, SettingTheTransformMovesTheBodyAndKeepsItsVelocity) {
    GameObject* box = Box("Box", {0, 10, 0}, {1, 1, 1}, true);
    auto* rb = box->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    Steps(1);
    // Given before the move, so that a teleport which cleared the velocity would show up in z
    // below.
    rb->SetVelocity({0, 0, 1});
    box->transform()->SetPosition({5, 5, 5});
    box->transform()->SetEulerAngles({0, 90, 0});
    Steps(1);
    // The new pose is taken in before the world advances: z starts at 5 and one step at speed 1
    // adds STEP.
    EXPECT_NEAR(glm::length(box->transform()->Position() - glm::vec3(5, 5, 5 + STEP)), 0, 1e-4f);
    EXPECT_NEAR(box->transform()->EulerAngles().y, 90, 1e-2f);
    EXPECT_NEAR(rb->Velocity().z, 1, 1e-5f);
}

TEST_F(TransformSyncTest, CenterOffsetPutsTheMassThereAndTheObjectStaysWhereItBelongs) {
    GameObject* go = Box("Offset", {0, 5, 0}, {1, 1, 1}, true);
    // The box sits 2 below the object's origin, so with the object at y = 5 the mass centre must
    // be at y = 3.
    go->GetComponent<Collider>()->SetCenter({0, -2, 0});
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    // With no drag the spin keeps its rate, so the angle after a known number of steps can be
    // predicted.
    rb->SetAngularDrag(0);
    Steps(1);
    EXPECT_NEAR(glm::length(rb->WorldCenterOfMass() - glm::vec3(0, 3, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::length(go->transform()->Position() - glm::vec3(0, 5, 0)), 0, 1e-5f);
    // Spinning about the centre of mass swings the object's origin around it.
    rb->SetAngularVelocity({0, 0, 3.14159265f});
    // Half a turn takes the origin from 2 above the mass centre, y = 5, to 2 below it, y = 1. The
    // wider tolerance allows for the error of integrating the spin step by step.
    Steps(50);
    EXPECT_NEAR(glm::length(go->transform()->Position() - glm::vec3(0, 1, 0)), 0, 0.02f);
}

TEST_F(TransformSyncTest, KinematicBodyTurnedByItsTransformIsFoundTurned) {
    GameObject* bar = Box("Bar", {0, 0, 5}, {4, 0.2f, 0.2f}, true);
    bar->GetComponent<Rigidbody>()->SetIsKinematic(true);
    Steps(1);
    RaycastHit hit;
    // The bar lies along x and is 0.2 thick, so its top is at y = 0.1 and a ray at height 1.5
    // passes over it. Turned by 90 degrees it stands up to y = 2, and the same ray strikes it.
    EXPECT_FALSE(Physics::Raycast({0, 1.5f, 0}, {0, 0, 1}, hit));
    bar->transform()->SetEulerAngles({0, 0, 90});
    Steps(1);
    EXPECT_TRUE(Physics::Raycast({0, 1.5f, 0}, {0, 0, 1}, hit));
}

TEST_F(TransformSyncTest, MovingAPartWithinItsBodyReshapesTheBody) {
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({0, 0, 5});
    // Kinematic, so the body stays put and a hit or miss depends on the part's offset alone.
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* part = GameObject::Create("Part");
    part->transform()->SetParent(body->transform(), false);
    part->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    Steps(1);
    RaycastHit hit;
    // The part still sits on the body's origin and reaches 0.25 to either side, well short of x =
    // 3.
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    part->transform()->SetLocalPosition({3, 0, 0});
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    // A part keeps its own identity within the body: the hit names the part's collider, but the
    // rigidbody of the parent that carries it.
    EXPECT_EQ(hit.collider, part->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, body->GetComponent<Rigidbody>());
}

TEST_F(TransformSyncTest, RescaledStaticColliderIsRebuilt) {
    GameObject* wall = Box("Wall", {0, 0, 5}, {1, 1, 1}, false);
    Steps(1);
    RaycastHit hit;
    // At scale 1 the wall covers x from -0.5 to 0.5. Scaled by 6 it covers -3 to 3, which takes in
    // the ray at x = 2.
    EXPECT_FALSE(Physics::Raycast({2, 0, 0}, {0, 0, 1}, hit));
    wall->transform()->SetLocalScale({6, 1, 1});
    Steps(1);
    EXPECT_TRUE(Physics::Raycast({2, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(TransformSyncTest, NestedBodyMovesOnItsOwnAndNotWithItsParent) {
    GameObject* parent = Box("Parent", {0, 5, 0}, {1, 1, 1}, true);
    // No connected body is set, so the joint holds the parent where it stands while the child is
    // free to fall.
    parent->AddComponent<FixedJoint>();
    GameObject* child = Box("Child", {3, 5, 0}, {1, 1, 1}, true);
    child->transform()->SetParent(parent->transform());
    Steps(40);
    EXPECT_NEAR(parent->transform()->Position().y, 5, 0.01f);
    EXPECT_LT(child->transform()->Position().y, 4);  // it falls though its parent is held
    // A parent thrown sideways does not drag the child with it.
    parent->GetComponent<FixedJoint>()->SetEnabled(false);
    parent->GetComponent<Rigidbody>()->SetUseGravity(false);
    child->GetComponent<Rigidbody>()->SetUseGravity(false);
    Steps(1);
    glm::vec3 before = child->transform()->Position();
    // The child has picked up speed while falling. Clearing it leaves the parent's motion as the
    // one thing that could move the child in the ten steps below.
    child->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    parent->GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    Steps(10);
    EXPECT_NEAR(glm::length(child->transform()->Position() - before), 0, 1e-3f);
}

TEST_F(TransformSyncTest, AddingAndRemovingABodyTurnsAColliderDynamicAndBackToStatic) {
    GameObject* crate = Box("Crate", {0, 5, 0}, {1, 1, 1}, false);
    Steps(5);
    // A collider with no body above it counts as static; once a Rigidbody is added, it must leave
    // that count.
    EXPECT_EQ(physics->StaticColliderCount(), 1);
    auto* rb = crate->AddComponent<Rigidbody>();
    Steps(10);
    EXPECT_EQ(physics->StaticColliderCount(), 0);
    EXPECT_LT(crate->transform()->Position().y, 5);
    Object::Destroy(rb);
    // The removal gets two steps to take effect before y is read, because the comparison below is
    // exact and any further fall would break it.
    Steps(2);
    float y = crate->transform()->Position().y;
    Steps(10);
    EXPECT_EQ(physics->StaticColliderCount(), 1);
    EXPECT_EQ(crate->transform()->Position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST(PhysicsWorldLifetimeTest, WorldAddedLateTakesInObjectsAlreadyThere) {
    RegisterPhysicsComponents();
    Engine eng;
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({0, 5, 0});
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>();
    // These frames run without a physics world, so the box and its components are in place before
    // anything can simulate them.
    eng.RunFrames(3, STEP);
    PhysicsWorld physics;
    eng.AddSystem(&physics);
    eng.RunFrames(10, STEP);
    EXPECT_EQ(physics.BodyCount(), 1);
    EXPECT_LT(box->transform()->Position().y, 5);
}

TEST(PhysicsWorldLifetimeTest, WorldGoingFirstLeavesComponentsSafe) {
    RegisterPhysicsComponents();
    Engine eng;
    GameObject* box = GameObject::Create("Box");
    auto* rb = box->AddComponent<Rigidbody>();
    box->AddComponent<BoxCollider>();
    {
        // The block ends the world's life while the engine and the box live on. The frames run
        // after it need the engine to have let go of the world.
        PhysicsWorld physics;
        eng.AddSystem(&physics);
        eng.RunFrames(2, STEP);
        EXPECT_EQ(physics.BodyCount(), 1);
    }
    // No world any more: the components answer from their own state and do nothing else.
    rb->AddForce({1, 0, 0}, ForceMode::Impulse);
    // The impulse is dropped, not kept for later: the velocity stays at zero.
    EXPECT_EQ(rb->Velocity(), glm::vec3(0));
    eng.RunFrames(2, STEP);
    box->SetActive(false);
    // Switching off and on takes the components through leaving and joining a simulation when
    // there is no world to leave or join.
    box->SetActive(true);
}

}  // namespace

namespace {

TEST_F(TransformSyncTest, NonFiniteMovesAndForcesAreRefused) {
    ScopedMemoryLog log;
    Ground();
    GameObject* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true);
    GameObject* wall = Box("Wall", {3, 0.5f, 0}, {1, 1, 1}, false);
    Steps(5);
    float nan = std::nanf("");
    // The box rests on the ground at y = 0.5, so a refused move must leave it there. The wall gets
    // infinity instead of NaN, as a check for NaN alone would let that through.
    box->transform()->SetPosition({nan, 0, 0});
    wall->transform()->SetPosition({0, std::numeric_limits<float>::infinity(), 0});
    auto* rb = box->GetComponent<Rigidbody>();
    rb->AddForce({nan, 0, 0}, ForceMode::Impulse);
    rb->SetVelocity({0, nan, 0});
    Steps(5);
    glm::vec3 p = box->transform()->Position();
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
    EXPECT_TRUE(std::isfinite(rb->Velocity().x) && std::isfinite(rb->Velocity().y));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));  // the wall stayed where it was
    EXPECT_EQ(hit.collider, wall->GetComponent<Collider>());
    // A ray with a non-finite origin reports a miss, even though the same ray from x = 3 has just
    // hit the wall.
    EXPECT_FALSE(Physics::Raycast({nan, 5, 0}, {0, -1, 0}, hit));
    // A lower bound: five bad inputs went in, and the test does not fix which of them must be
    // logged.
    EXPECT_GE(log->Entries().size(), 3u);
}


// A parent whose history is one move shorter than the old one's: before, the object's change count
// summed over its chain came out the same after the move, and the move went unseen.
struct ReparentCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold
    // letters, digits or underscores.
    const char* name;
    bool body;
    // Read only when body is true.
    bool kinematic;
};

class ReparentTest : public PhysicsTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, MovingUnderAnotherParentReachesTheSimulation) {
    const ReparentCase& c = GetParam();
    GameObject* oldParent = GameObject::Create("OldParent");
    oldParent->transform()->SetPosition({0, 0, 5});
    GameObject* newParent = GameObject::Create("NewParent");  // never moved: at the origin
    GameObject* block = GameObject::Create("Block");
    block->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    if (c.body) {
        auto* rb = block->AddComponent<Rigidbody>();
        rb->SetIsKinematic(c.kinematic);
        rb->SetUseGravity(false);
    }
    // Passing false keeps the local pose, which is zero, so the block takes its parent's place at
    // z = 5. The second move below works the same way and brings it to the origin.
    block->transform()->SetParent(oldParent->transform(), false);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 5}, {0, -1, 0}, hit));
    uint64_t before = block->transform()->Version();

    block->transform()->SetParent(newParent->transform(), false);
    EXPECT_GT(block->transform()->Version(), before);
    Steps(1);
    // Both places are probed: a miss here shows that the old shape is gone, and the hit below that
    // the new one is in place.
    EXPECT_FALSE(Physics::Raycast({0, 10, 5}, {0, -1, 0}, hit)) << "still found at the old place";
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, block->GetComponent<Collider>());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReparentTest,
                         ::testing::Values(ReparentCase{"StaticCollider", false, false},
                                           ReparentCase{"KinematicBody", true, true},
                                           ReparentCase{"DynamicBody", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
