/*
 * Checks that a body moved fast through its transform is stopped at a wall it would otherwise jump
 * across. Each test builds a wall and a ball with the fixture's builders, moves the ball either by
 * a component's frame update or by direct writes between steps, then reads contact counts and the
 * final position. The remaining tests mark the limits of the sweep: a body already touching a wall
 * may leave through it, a move made through the Rigidbody is a plain placement, and ignored layers
 * do not block.
 */
#include "PhysicsTestWorld.h"

#include "engine/core/Time.h"

using namespace engine;
using namespace testing_physics;

namespace {

// Flies along +x by setting its position every frame, and stops at its first contact.
class Projectile : public Component {
public:
    float speed = 40;
    bool moving = true;
    int enters = 0;
    Collider* struck = nullptr;
    glm::vec3 stoppedAt{0};

    void Update() override {
        // At speed 40 and 1/60 s a frame covers 0.67 units, over three times the 0.2 wall, so
        // testing only end positions could miss it. At 400 a frame covers 6.67 units and passes
        // the wall at x = 5 in one go.
        if (moving) transform()->SetPosition(transform()->Position() + glm::vec3(speed * Time::DeltaTime(), 0, 0));
    }
    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        // Later contacts still raise the count but leave the first collider and position in place,
        // so a second enter fails the count check without spoiling the other values.
        if (!struck) {
            struck = c.collider;
            stoppedAt = transform()->Position();
        }
        moving = false;
    }
};

struct SweepCase {
    const char* name;
    float speed;
    float wallThickness;
    float radius;
    bool kinematic;
};

class KinematicSweepTest : public PhysicsTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(KinematicSweepTest, FastProjectileStopsAtAThinWall) {
    const SweepCase& c = GetParam();
    GameObject* wall = Box("Wall", {5, 0, 0}, {c.wallThickness, 3, 3}, false);
    GameObject* shot = Ball("Shot", {0, 0, 0}, c.radius, true);
    auto* rb = shot->GetComponent<Rigidbody>();
    rb->SetIsKinematic(c.kinematic);
    rb->SetUseGravity(false);
    Steps(1);  // in the world at its launch point before it flies
    auto* p = shot->AddComponent<Projectile>();
    p->speed = c.speed;
    // Frames of 1/60 s: some carry no physics step, so a step can cover two frames of flight.
    eng.RunFrames(120, 1.f / 60);
    ASSERT_EQ(p->enters, 1);
    EXPECT_EQ(p->struck, wall->GetComponent<Collider>());
    // For a 0.2 wall centred at 5 the face is at 4.9, and a ball of radius 0.1 must stop with its
    // centre at 4.8.
    float face = 5 - c.wallThickness / 2;
    EXPECT_NEAR(p->stoppedAt.x, face - c.radius, 0.02f);
    EXPECT_LT(shot->transform()->Position().x, face);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, KinematicSweepTest,
    ::testing::Values(SweepCase{"Kinematic40", 40, 0.2f, 0.1f, true}, SweepCase{"Kinematic120", 120, 0.2f, 0.1f, true},
                      SweepCase{"Kinematic400ThinWall", 400, 0.05f, 0.05f, true},
                      SweepCase{"Dynamic40", 40, 0.2f, 0.1f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SweepLetsABodyOutOfWhatItAlreadyTouches) {
    // A kinematic mover pushed on through the wall it touches is not held at its face.
    Box("Wall", {1, 0, 0}, {0.2f, 3, 3}, false);
    GameObject* mover = Ball("Mover", {0, 0, 0}, 0.1f, true);
    mover->GetComponent<Rigidbody>()->SetIsKinematic(true);
    ContactLog* log = Log(mover);
    for (int i = 0; i < 10; ++i) {
        mover->transform()->SetPosition(mover->transform()->Position() + glm::vec3(0.3f, 0, 0));
        Steps(1);
    }
    // The wall spans 0.9 to 1.1, so the ball touches it with its centre between about 0.8 and 1.2.
    // Being held again on each push would keep it short of 1.5.
    EXPECT_EQ(log->Count("enter"), 1);
    EXPECT_EQ(log->Count("exit"), 1);
    EXPECT_GT(mover->transform()->Position().x, 1.5f);
}

TEST_F(PhysicsTest, BodyPlacedThroughItsRigidbodyIsNotSwept) {
    Box("Wall", {2, 0, 0}, {0.2f, 3, 3}, false);
    GameObject* moved = Ball("Moved", {0, 0, 0}, 0.1f, true);
    GameObject* placed = Ball("Placed", {0, 0, 1}, 0.1f, true);
    // The two balls start at z 0 and 1, and the wall reaches 1.5 either way in z, so it lies
    // across both paths.
    for (GameObject* go : {moved, placed}) go->GetComponent<Rigidbody>()->SetUseGravity(false);
    ContactLog* movedLog = Log(moved);
    ContactLog* placedLog = Log(placed);
    Steps(1);
    moved->transform()->SetPosition({4, 0, 0});
    placed->GetComponent<Rigidbody>()->SetPosition({4, 0, 1});
    // The transform shows the new position at once, before any step has run.
    EXPECT_EQ(placed->transform()->Position(), glm::vec3(4, 0, 1));
    Steps(2);
    EXPECT_EQ(movedLog->Count("enter"), 1);
    EXPECT_LT(moved->transform()->Position().x, 2);
    EXPECT_EQ(placedLog->Count("enter"), 0);
    EXPECT_NEAR(placed->transform()->Position().x, 4, 1e-5f);
}

TEST_F(PhysicsTest, SweepIgnoresLayersThatDoNotCollide) {
    // Layers 8 and 9 ignore each other in the fixture's project settings.
    Box("Wall", {5, 0, 0}, {0.2f, 3, 3}, false, 1, 9);
    GameObject* shot = Ball("Shot", {0, 0, 0}, 0.1f, true, 8);
    shot->GetComponent<Rigidbody>()->SetIsKinematic(true);
    auto* p = shot->AddComponent<Projectile>();
    eng.RunFrames(30, 1.f / 60);
    EXPECT_EQ(p->enters, 0);
    // Half a second at the default speed of 40 is about 20 units, well past the wall at 5.
    EXPECT_GT(shot->transform()->Position().x, 10);
}

}  // namespace
