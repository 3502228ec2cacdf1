// The simulation back-ends on their own: plain descriptions in, handles and contact changes out, no
// engine and no scene objects. And a world on the null back-end, where components work but nothing
// moves or touches.
#include "PhysicsTestWorld.h"

#include "engine/physics/IPhysicsBackend.h"
#include "engine/physics/NullPhysicsBackend.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;

constexpr float STEP = 0.02f;

ShapeDescription BoxShape(const glm::vec3& size, int32_t order, bool trigger = false) {
    ShapeDescription d;
    d.geometry.kind = ColliderShape::Kind::Box;
    d.geometry.size = size;
    d.order = order;
    d.trigger = trigger;
    return d;
}

struct Bullet : ::testing::Test {
    std::unique_ptr<IPhysicsBackend> sim = IPhysicsBackend::CreateBullet(PhysicsSettings{});
    ShapeId ground = sim->CreateShape(BoxShape({20, 1, 20}, 1), {}, {{0, -0.5f, 0}});

    // A dynamic unit box at `at`, built.
    std::pair<BodyId, ShapeId> Crate(const glm::vec3& at, int32_t order) {
        BodyId body = sim->CreateBody(BodyDescription{});
        ShapeId shape = sim->CreateShape(BoxShape({1, 1, 1}, order), body, {at});
        PlacedShape part{shape, {at}};
        sim->BuildBody(body, {at}, {&part, 1}, {});
        sim->FinishBuild();
        return {body, shape};
    }
    Pose PoseOf(BodyId body) {
        Pose p;
        EXPECT_TRUE(sim->ReadBodyPose(body, true, p));
        return p;
    }
};

TEST_F(Bullet, ABodyFallsOntoAStaticShapeAndTheContactNamesBothShapes) {
    auto [body, shape] = Crate({0, 3, 0}, 5);
    int began = 0;
    for (int i = 0; i < 150; ++i) {
        sim->Step(STEP);
        for (const ContactChange& c : sim->Changes()) {
            if (!c.began) continue;
            ++began;
            // The lower order is the pair's first: the ground (1) before the crate (5).
            EXPECT_EQ(c.a, ground);
            EXPECT_EQ(c.b, shape);
            EXPECT_FALSE(c.trigger);
            ASSERT_GT(c.contactCount, 0u);
            const ShapeContact& p = sim->Contacts()[c.firstContact];
            // From the crate toward the ground: down.
            EXPECT_LT(p.normalOnA.y, -0.9f);
            EXPECT_LT(c.velocityB.y, -1.f);  // it was falling as it struck
            EXPECT_EQ(c.velocityA, glm::vec3(0));
        }
    }
    EXPECT_EQ(began, 1);
    EXPECT_NEAR(PoseOf(body).position.y, 0.5f, 0.02f);
    BodyState state;
    ASSERT_TRUE(sim->GetBodyState(body, state));
    EXPECT_LT(glm::length(state.velocity), 0.05f);
}

TEST_F(Bullet, ATriggerReportsEnterAndExitWithoutPoints) {
    ShapeId zone = sim->CreateShape(BoxShape({2, 2, 2}, 9, true), {}, {{0, 1.5f, 0}});
    auto [body, crateShape] = Crate({0, 6, 0}, 3);
    // Clang 14 lets no lambda capture a structured binding (C++20 allows it; clang 16 does).
    ShapeId shape = crateShape;
    std::vector<bool> seen;
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            sim->Step(STEP);
            for (const ContactChange& c : sim->Changes()) {
                if (!c.trigger) continue;
                EXPECT_EQ(c.a, shape);
                EXPECT_EQ(c.b, zone);
                EXPECT_EQ(c.contactCount, 0u);
                seen.push_back(c.began);
            }
        }
    };
    run(100);
    // In as it falls into it; still inside once it rests on the ground within it.
    EXPECT_EQ(seen, std::vector<bool>{true});
    sim->PlaceBody(body, {{10, 0.5f, 0}});
    run(3);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(Bullet, AJointHoldsTwoBodiesAtTheirFramesAndGoesWithABody) {
    auto [upper, upperShape] = Crate({0, 6, 0}, 3);
    auto [lower, lowerShape] = Crate({0, 4.5f, 0}, 4);
    JointId joint = sim->CreateJoint();
    JointDescription d;
    d.body = lower;
    d.connectedBody = upper;
    d.bodyPose = {{0, 4.5f, 0}};
    d.connectedPose = {{0, 6, 0}};
    d.anchor = {0, 5.25f, 0};
    JointFrames frames;
    ASSERT_TRUE(sim->BuildJoint(joint, d, frames));
    EXPECT_TRUE(sim->IsJointBuilt(joint));
    EXPECT_NEAR(frames.posInOwn.y, 0.75f, 1e-5f);
    EXPECT_NEAR(frames.posInConnected.y, -0.75f, 1e-5f);
    for (int i = 0; i < 100; ++i) sim->Step(STEP);
    // Locked: the pair falls as one, the lower box on the ground and the upper one on it.
    EXPECT_NEAR(PoseOf(lower).position.y, 0.5f, 0.05f);
    EXPECT_NEAR(PoseOf(upper).position.y - PoseOf(lower).position.y, 1.5f, 0.02f);

    sim->DestroyBody(upper);
    sim->DestroyShape(upperShape);
    EXPECT_FALSE(sim->IsJointBuilt(joint));
    EXPECT_TRUE(sim->NeedsBuild());
    // The handles of what is gone are refused, not read.
    Pose p;
    BodyState s;
    EXPECT_FALSE(sim->ReadBodyPose(upper, true, p));
    EXPECT_FALSE(sim->GetBodyState(upper, s));
    EXPECT_FALSE(sim->BuildJoint(joint, d, frames));
    sim->SetBodyVelocity(upper, {1, 0, 0});
    sim->Step(STEP);
}

TEST_F(Bullet, ARayNamesTheShapeItHits) {
    auto [body, shape] = Crate({0, 0.5f, 3}, 2);
    std::vector<ShapeHit> hits;
    sim->Raycast({0, 0.5f, -5}, {0, 0, 1}, 100, ~0u, false, true, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].shape, shape);
    EXPECT_NEAR(hits[0].distance, 7.5f, 1e-4f);
    sim->Raycast({0, 5, 0}, {0, -1, 0}, 100, ~0u, false, false, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].shape, ground);
}

// A world on the null back-end takes the same components and asks nothing of a simulation.
class NullWorld : public testing_physics::PhysicsTest {
protected:
    void SetUp() override {
        RegisterPhysicsComponents();
        eng.SetAssetDir(BLASTBACK_TEST_FIXTURES "/physics");
        physics = std::make_unique<PhysicsWorld>(PhysicsSettings{}, &NullPhysicsBackend::Create);
        eng.AddSystem(physics.get());
    }
};

TEST_F(NullWorld, BodiesStayWhereTheyArePutAndNothingIsHit) {
    Ground();
    GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1}, true);
    auto* rb = crate->GetComponent<Rigidbody>();
    rb->SetVelocity({1, 0, 0});
    auto* log = Log(crate);
    Steps(50);
    EXPECT_EQ(crate->transform()->Position(), glm::vec3(0, 3, 0));
    EXPECT_EQ(log->entries.size(), 0u);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100));
    EXPECT_EQ(physics->BodyCount(), 1);
    EXPECT_EQ(physics->StaticColliderCount(), 1);
    crate->transform()->SetPosition({5, 5, 5});
    Steps(1);
    EXPECT_EQ(crate->transform()->Position(), glm::vec3(5, 5, 5));
}

}  // namespace
