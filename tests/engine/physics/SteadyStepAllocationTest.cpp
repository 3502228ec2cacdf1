// Steady physics steps make no C++ heap allocation: contacts that begin and end with their reports and
// contact points, ray casts nearest and all.
#include "PhysicsTestWorld.h"

#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"

#define ALLOCATION_COUNTER_REPLACES_ALLOCATORS
#include "../../AllocationCounter.h"

namespace {

using namespace engine;
using namespace testing_physics;

// Counts reports and reads their contact points, keeping nothing.
class ReportCounter : public Component {
public:
    int enters = 0, exits = 0, points = 0;
    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        points += static_cast<int>(c.contacts.size());
    }
    void OnCollisionExit(const Collision&) override { ++exits; }
};

class SteadyStepAllocationTest : public PhysicsTest {};

TEST_F(SteadyStepAllocationTest, BouncingContactsAndRayCastsAllocateNothing) {
    Ground()->GetComponent<Collider>()->SetBounciness(1.f);
    // Balls that bounce for good keep beginning and ending contacts; a box rests on the ground.
    std::vector<ReportCounter*> counters;
    for (int i = 0; i < 4; ++i) {
        GameObject* ball = Ball("Ball" + std::to_string(i), {float(i) * 2.f - 3.f, 1.f + 0.3f * float(i), 0}, 0.3f, true);
        ball->GetComponent<Collider>()->SetBounciness(1.f);
        counters.push_back(ball->AddComponent<ReportCounter>());
    }
    Box("Crate", {5, 0.5f, 0}, {1, 1, 1}, true);
    std::vector<RaycastHit> hits;
    RaycastHit nearest;
    int seen = 0;
    auto play = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            seen += Physics::Raycast({-3, 5, 0}, {0, -1, 0}, nearest) ? 1 : 0;
            Physics::RaycastAll({-10, 0.5f, 0}, {1, 0, 0}, hits);
            seen += static_cast<int>(hits.size());
        }
    };
    // The same play first, so every kept list has grown to what the steps need.
    play(300);
    for (ReportCounter* c : counters) c->enters = c->exits = c->points = 0;
    seen = 0;
    allocation_counter::Span counted;
    play(200);
    const long long newCalls = counted.NewCalls();
    int enters = 0, exits = 0, points = 0;
    for (ReportCounter* c : counters) {
        enters += c->enters;
        exits += c->exits;
        points += c->points;
    }
    // The counted steps did report and cast: the count covers real work.
    EXPECT_GT(enters, 8);
    EXPECT_GT(exits, 8);
    EXPECT_GT(points, 0);
    EXPECT_GT(seen, 200);
    EXPECT_EQ(newCalls, 0);
}

// A pooled object (a body with a solid collider and a trigger below it, and a joint to another body)
// turned off and on again, as a pool retires and activates it, takes nothing from the heap once the
// world has held it before: records, shapes and Bullet objects are made in kept storage.
TEST_F(SteadyStepAllocationTest, APooledBodyActivatedAndRetiredAllocatesNothing) {
    Ground();
    GameObject* anchor = Box("Anchor", {0, 4, 0}, {0.2f, 0.2f, 0.2f}, true);
    anchor->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* rocket = Box("Rocket", {0, 3, 0}, {0.3f, 0.3f, 1}, true);
    GameObject* fuse = GameObject::Create("Fuse");
    fuse->transform()->SetParent(rocket->transform(), false);
    auto* zone = fuse->AddComponent<SphereCollider>();
    zone->SetRadius(0.5f);
    zone->SetIsTrigger(true);
    auto* joint = rocket->AddComponent<FixedJoint>();
    joint->SetConnectedBody(anchor->GetComponent<Rigidbody>());
    GameObject* debris = Ball("Debris", {1, 3, 0}, 0.2f, true);
    int cycles = 0;
    auto cycle = [&](int count) {
        for (int i = 0; i < count; ++i) {
            rocket->SetActive(false);
            debris->SetActive(false);
            Steps(1);
            rocket->transform()->SetPosition({0, 3, 0});
            rocket->SetActive(true);
            debris->SetActive(true);
            Steps(2);
            cycles += physics->JointCount() == 1 && physics->BodyCount() == 3 ? 1 : 0;
        }
    };
    cycle(10);
    cycles = 0;
    allocation_counter::Span counted;
    cycle(20);
    const long long newCalls = counted.NewCalls();
    // Each cycle did bring the objects back whole.
    EXPECT_EQ(cycles, 20);
    EXPECT_EQ(newCalls, 0);
}

}  // namespace
