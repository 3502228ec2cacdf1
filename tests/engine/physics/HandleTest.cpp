/*
 * Checks that handles to bodies, shapes and joints stop working once the thing they name is gone,
 * even when something new has its slot. The tests save a handle, remove its owner, add a
 * replacement and then use the old handle in queries and changes. Queries must report failure and
 * changes must leave the replacement as it was.
 */
#include "PhysicsTestWorld.h"

#include "engine/physics/FixedJoint.h"

using namespace engine;
using namespace testing_physics;

namespace {

class HandleTest : public PhysicsTest {};

TEST_F(HandleTest, BodyHandleGoesStaleWhenItsSlotIsReused) {
    GameObject* first = Ball("First", {0, 5, 0}, 0.5f, true);
    auto* firstBody = first->GetComponent<Rigidbody>();
    Steps(1);
    BodyId stale = firstBody->Handle();
    firstBody->SetEnabled(false);
    EXPECT_TRUE(firstBody->Handle().IsNull());

    GameObject* second = Ball("Second", {10, 5, 0}, 0.5f, true);
    auto* secondBody = second->GetComponent<Rigidbody>();
    secondBody->SetUseGravity(false);
    Steps(1);
    BodyId live = secondBody->Handle();
    // Without reuse of the slot the rest would prove little, so the test stops here if the indices
    // differ. The generation is what tells the two bodies apart.
    ASSERT_EQ(live.index, stale.index) << "the freed slot is reused";
    EXPECT_NE(live.generation, stale.generation);

    BodyState state;
    EXPECT_FALSE(physics->GetBodyState(stale, state));
    physics->SetBodyVelocity(stale, {0, 50, 0});
    physics->AddBodyForce(stale, {0, 0, 500}, ForceMode::Impulse);
    physics->DestroyBody(stale);
    Steps(1);
    ASSERT_TRUE(physics->GetBodyState(live, state));
    // Exactly zero is expected because gravity is off for this body and the two pushes above went
    // to the stale handle.
    EXPECT_EQ(state.velocity, glm::vec3(0)) << "a stale handle reached the body now in its slot";
    EXPECT_EQ(physics->BodyCount(), 1);
}

TEST_F(HandleTest, StaleShapeAndJointHandlesAreRefused) {
    GameObject* box = Box("Box", {0, 3, 0}, {1, 1, 1}, true);
    auto* joint = box->AddComponent<FixedJoint>();
    Steps(1);
    ShapeId shape = box->GetComponent<Collider>()->Handle();
    JointId held = joint->Handle();
    ASSERT_EQ(physics->ShapeBody(shape), box->GetComponent<Rigidbody>());
    ASSERT_EQ(physics->JointCount(), 1);

    box->GetComponent<Collider>()->SetEnabled(false);
    joint->SetEnabled(false);
    Box("Other", {5, 3, 0}, {1, 1, 1}, true)->AddComponent<FixedJoint>();
    Steps(1);
    EXPECT_EQ(physics->ShapeBody(shape), nullptr);
    glm::vec3 lo, hi;
    EXPECT_FALSE(physics->GetShapeBounds(shape, lo, hi));
    physics->DestroyJoint(held);
    physics->DestroyShape(shape);
    Steps(1);
    EXPECT_EQ(physics->JointCount(), 1) << "a stale joint handle took down the joint now in its slot";
    // The ray comes down on the second box, the one thing placed at x = 5, so a hit shows that
    // DestroyShape with the old handle left its shape alone.
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}));
}

TEST(PhysicsHandleWorldTest, HandlesOfAWorldThatIsGoneFindNoWorld) {
    Engine eng;
    RegisterPhysicsComponents();
    auto first = std::make_unique<PhysicsWorld>();
    eng.AddSystem(first.get());
    GameObject* go = GameObject::Create("Body");
    go->AddComponent<SphereCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    eng.RunFrames(1, STEP);
    BodyId id = rb->Handle();
    EXPECT_EQ(PhysicsWorld::Of(id), first.get());

    first.reset();
    EXPECT_EQ(PhysicsWorld::Of(id), nullptr);
    EXPECT_FALSE(rb->InPhysicsWorld());
    // A world made later is not fooled by the old handle, even with the same slot in use.
    PhysicsWorld second;
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<SphereCollider>();
    auto* otherBody = other->AddComponent<Rigidbody>();
    // This world is not added to the engine, so the body is created by hand. A handle must tell
    // worlds apart too, not just slots within one.
    second.CreateBody(otherBody, {}, {});
    BodyState state;
    EXPECT_FALSE(second.GetBodyState(id, state));
    EXPECT_EQ(rb->Velocity(), glm::vec3(0));
}

}  // namespace
