/*
 * Checks how a Rigidbody answers forces, torques, drag, speed caps, constraints, blasts and sleep
 * settings, against numbers worked out by hand. The helpers Floating and Row switch gravity off,
 * so a measured speed comes from the push a test gives, and run one step before handing the bodies
 * over. A test then pushes, often reads the velocity at once, steps the world and reads again:
 * impulses show before the step, continuous forces after it. Expected distances count in steps of
 * STEP, 0.02 s.
 */
#include "PhysicsTestWorld.h"

#include "engine/core/Elementary.h"
#include "engine/core/Time.h"

#include <cctype>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

using namespace engine;
using namespace testing_physics;

namespace {

class ForceTest : public PhysicsTest {
protected:
    // A floating unit box of mass 2 (inertia 1/3 about each axis).
    Rigidbody* Floating(const glm::vec3& pos = {0, 0, 0}) {
        // The inertia of a solid box is m(a² + b²)/12, so mass 2 with unit sides gives 2 * 2 / 12
        // = 1/3. The expected spins below rest on it, so a change of size or mass here changes
        // them too.
        GameObject* go = Box("Floating", pos, {1, 1, 1}, true, 2);
        auto* rb = go->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0);
        Steps(1);
        return rb;
    }
};

// The linear values are for a push of 10 and the spins for a torque of 1, both on the body from
// Floating.
struct ModeCase {
    ForceMode mode;
    float immediate;   // velocity change before the step
    float afterStep;   // velocity change after one step of 0.02 s
    float spinImmediate;
    float spinAfterStep;
};

class ForceModeTest : public ForceTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModeTest, ChangesVelocityByItsRule) {
    const ModeCase& c = GetParam();
    Rigidbody* rb = Floating();
    rb->AddForce({10, 0, 0}, c.mode);
    rb->AddTorque({0, 0, 1}, c.mode);
    EXPECT_NEAR(rb->Velocity().x, c.immediate, 1e-4f);
    EXPECT_NEAR(rb->AngularVelocity().z, c.spinImmediate, 1e-4f);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, c.afterStep, 1e-4f);
    EXPECT_NEAR(rb->AngularVelocity().z, c.spinAfterStep, 1e-4f);
    // A continuous force lasts one step only.
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, c.afterStep, 1e-4f);
}

// Force and Impulse divide by mass or inertia, the other two do not; Force and Acceleration are
// also multiplied by the step. A push of 10 thus gives 0.1, 0.2, 5 and 10 in the order below, and
// a torque of 1 gives 0.06, 0.02, 3 and 1.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ModeCase{ForceMode::Force, 0, 10.f / 2 * STEP, 0, 3 * STEP},
                                           ModeCase{ForceMode::Acceleration, 0, 10 * STEP, 0, STEP},
                                           ModeCase{ForceMode::Impulse, 5, 5, 3, 3},
                                           ModeCase{ForceMode::VelocityChange, 10, 10, 1, 1}));

TEST_F(ForceTest, ImpulseAtAPointAlsoSpins) {
    Rigidbody* rb = Floating();
    // An impulse of 1 moves mass 2 at 0.5 m/s. Its arm of 0.5 makes an angular impulse of 0.5,
    // which over inertia 1/3 is 1.5 rad/s; at the pushed point that spin adds 1.5 * 0.5 = 0.75.
    rb->AddForceAtPosition({0, 1, 0}, {0.5f, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->Velocity().y, 0.5f, 1e-4f);
    EXPECT_NEAR(rb->AngularVelocity().z, 1.5f, 1e-4f);
    EXPECT_NEAR(rb->GetPointVelocity({0.5f, 0, 0}).y, 0.5f + 0.75f, 1e-4f);
}

TEST_F(ForceTest, AngularSpeedIsCappedAndTheBodyTurnsAtTheCap) {
    Rigidbody* rb = Floating();
    rb->SetMaxAngularVelocity(2);
    rb->AddTorque({0, 0, 10}, ForceMode::Impulse);  // would be 30 rad/s
    Steps(10);
    EXPECT_NEAR(glm::length(rb->AngularVelocity()), 2, 1e-3f);
    // The angle turned is checked besides the reported speed, so a cap that changed just the
    // reading would fail. 2 rad/s for 0.2 s is 0.4 rad.
    float turned = glm::angle(rb->transform()->Rotation());
    EXPECT_NEAR(turned, 2 * 10 * STEP, 0.01f);
    // A velocity set directly obeys the cap as well, with no step in between.
    rb->SetAngularVelocity({0, 0, 50});
    EXPECT_NEAR(glm::length(rb->AngularVelocity()), 2, 1e-3f);
}

TEST_F(ForceTest, DefaultAngularCapIsSeven) {
    Rigidbody* rb = Floating();
    rb->AddTorque({0, 0, 100}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(glm::length(rb->AngularVelocity()), Rigidbody::DEFAULT_MAX_ANGULAR_VELOCITY, 1e-3f);
}

TEST_F(ForceTest, FrozenAxesDoNotMove) {
    Ground();
    GameObject* go = Box("Frozen", {0, 3, 0}, {1, 1, 1}, true);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    Steps(1);
    rb->AddForce({4, 4, 0}, ForceMode::VelocityChange);
    rb->AddTorque({1, 1, 1}, ForceMode::Impulse);
    Steps(25);
    EXPECT_NEAR(go->transform()->Position().y, 3, 1e-5f);  // gravity and the push on y do nothing
    EXPECT_NEAR(go->transform()->Position().x, 4 * 25 * STEP, 1e-3f);
    EXPECT_NEAR(glm::angle(go->transform()->Rotation()), 0, 1e-5f);
    // Lifting the constraints has to act on a body already being simulated: it must drop over half
    // a metre in the next 0.5 s.
    rb->SetConstraints(RigidbodyConstraints::None);
    Steps(25);
    EXPECT_LT(go->transform()->Position().y, 2.5f);
}

TEST_F(ForceTest, DragTakesItsShareOfVelocityEachStep) {
    Rigidbody* rb = Floating();
    rb->SetDrag(1);
    rb->SetVelocity({10, 0, 0});
    Steps(50);
    // Each step multiplies the speed by 1 - 0.02 = 0.98, which leaves about 3.64 of the 10 after
    // 50 steps.
    EXPECT_NEAR(rb->Velocity().x, 10 * std::pow(1 - STEP, 50.f), 0.01f);
}

// Each step keeps (1 - damping)^step of the speeds, damping being what the drag maps to at that step.
// The kept shares are worked out once and reused, so a drag or a step that changes must show at once.
TEST_F(ForceTest, DampingFollowsEachChangeOfDragAndStep) {
    Rigidbody* rb = Floating();
    rb->SetVelocity({10, 0, 0});
    rb->SetAngularVelocity({0, 0, 3});
    auto keep = [](float drag, float step) {
        // On paper the result is 1 - drag * step, such as 0.92 for drag 4 at 0.02 s. It still goes
        // through damping and two powers, because the exact comparison of the linear speed below
        // depends on the rounding of these operations. Zero drag keeps a share of 1.
        float damping = drag > 0 ? 1 - math::Pow(1 - drag * step, 1 / step) : 0;
        return math::Pow(1 - damping, step);
    };
    struct Phase {
        float drag, angularDrag, step;
    };
    // The second, third and fourth phases change one value each, so a share kept from before shows
    // up whichever input it missed. The fifth drops both drags to zero and the last returns to the
    // first settings.
    const Phase phases[] = {{1, 0.5f, 0.02f}, {4, 0.5f, 0.02f}, {4, 2, 0.02f}, {4, 2, 0.001f}, {0, 0, 0.001f},
                            {1, 0.5f, 0.02f}};
    for (const Phase& p : phases) {
        rb->SetDrag(p.drag);
        rb->SetAngularDrag(p.angularDrag);
        Time::SetFixedDeltaTime(p.step);
        for (int i = 0; i < 3; ++i) {
            float v = rb->Velocity().x, w = rb->AngularVelocity().z;
            eng.RunFrames(1, p.step);
            EXPECT_EQ(rb->Velocity().x, v * keep(p.drag, p.step)) << "drag " << p.drag << ", step " << p.step;
            EXPECT_NEAR(rb->AngularVelocity().z, w * keep(p.angularDrag, p.step), 1e-5f)
                << "angular drag " << p.angularDrag << ", step " << p.step;
        }
    }
    // The step length is set through a static of Time, not on this test's body, so it is put back.
    // Failed EXPECTs do not leave the test early, so this line still runs after them.
    Time::SetFixedDeltaTime(STEP);
}

TEST_F(ForceTest, KinematicBodyIgnoresForcesAndVelocity) {
    Rigidbody* rb = Floating();
    rb->SetIsKinematic(true);
    // Neither this impulse nor the velocity may be saved up for later. Once the body is dynamic
    // again it moves at 10 / 2 = 5 m/s from the second impulse alone, 0.5 m in 5 steps.
    rb->AddForce({10, 0, 0}, ForceMode::Impulse);
    rb->SetVelocity({3, 0, 0});
    Steps(5);
    EXPECT_EQ(rb->transform()->Position(), glm::vec3(0));
    rb->SetIsKinematic(false);
    rb->AddForce({10, 0, 0}, ForceMode::Impulse);
    Steps(5);
    EXPECT_NEAR(rb->transform()->Position().x, 5 * 5 * STEP, 1e-3f);
}

TEST_F(ForceTest, VelocitySetBeforeTheBodyIsInTheWorldIsKept) {
    GameObject* go = Box("Late", {0, 0, 0}, {1, 1, 1}, true);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    go->SetActive(false);
    rb->SetVelocity({0, 0, 2});
    go->SetActive(true);
    Steps(10);
    EXPECT_NEAR(go->transform()->Position().z, 2 * 10 * STEP, 1e-4f);
    // Taken out and put back, it starts again at rest.
    go->SetActive(false);
    go->SetActive(true);
    Steps(10);
    EXPECT_NEAR(rb->Velocity().z, 0, 1e-6f);
}

TEST_F(ForceTest, RestingBodyFallsAsleepAndAForceWakesIt) {
    Ground();
    GameObject* go = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true);
    auto* rb = go->GetComponent<Rigidbody>();
    Steps(200);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    // The push itself must wake the body; no step has run since.
    EXPECT_FALSE(rb->IsSleeping());
    Steps(5);
    EXPECT_GT(go->transform()->Position().y, 0.8f);
}

class ExplosionTest : public ForceTest {
protected:
    // Half-unit boxes along +x at 2, 3, ..., 6 from the blast at the origin, apart from each other.
    std::vector<Rigidbody*> Row() {
        std::vector<Rigidbody*> row;
        for (int i = 2; i <= 6; ++i) {
            // The near faces lie at 1.75, 2.75 and so on, with gaps of 0.5 between boxes. Index i
            // in the row is the box at i + 2, which the tests rely on.
            GameObject* go = Box("Box" + std::to_string(i), {float(i), 0, 0}, {0.5f, 0.5f, 0.5f}, true);
            go->GetComponent<Rigidbody>()->SetUseGravity(false);
            row.push_back(go->GetComponent<Rigidbody>());
        }
        Steps(1);
        return row;
    }
};

TEST_F(ExplosionTest, PushesAwayWithLinearFalloffUpToItsRadius) {
    std::vector<Rigidbody*> row = Row();
    const float radius = 4;
    for (Rigidbody* rb : row) rb->AddExplosionForce(100, {0, 0, 0}, radius, 0, ForceMode::Impulse);
    for (size_t i = 0; i < row.size(); ++i) {
        // Falloff counts from the near face, not the centre, so the speeds are 56.25, 31.25, 6.25,
        // 0 and 0. Measured to centres, the third box at distance 4 would get nothing.
        float nearest = 2 + i - 0.25f;  // distance to the box's near face
        float expected = nearest > radius ? 0 : 100 * (1 - nearest / radius);
        glm::vec3 v = row[i]->Velocity();
        EXPECT_NEAR(v.x, expected, 1e-3f) << "box " << i;
        EXPECT_NEAR(v.y, 0, 1e-5f);
    }
    EXPECT_GT(row[0]->Velocity().x, row[1]->Velocity().x);
    EXPECT_EQ(row[3]->Velocity(), glm::vec3(0));  // 4.75 away: outside
    EXPECT_EQ(row[4]->Velocity(), glm::vec3(0));
}

TEST_F(ExplosionTest, ZeroRadiusPushesEverythingAtFullStrength) {
    std::vector<Rigidbody*> row = Row();
    // A radius of zero switches the falloff off, so the box at 6 gets the same 10 as the box at 2.
    for (Rigidbody* rb : row) rb->AddExplosionForce(10, {0, 0, 0}, 0, 0, ForceMode::Impulse);
    for (Rigidbody* rb : row) EXPECT_NEAR(rb->Velocity().x, 10, 1e-4f);
}

TEST_F(ExplosionTest, UpwardsModifierLiftsBodiesBesideTheBlast) {
    std::vector<Rigidbody*> row = Row();
    row[0]->AddExplosionForce(100, {0, 0, 0}, 10, 2, ForceMode::Impulse);
    glm::vec3 v = row[0]->Velocity();
    EXPECT_GT(v.y, 0);
    // From (0, -2, 0) to the box centre at (2, 0, 0) the direction is (2, 2), a ratio of 1.
    // Comparing the ratio keeps the strength of the blast out of the check.
    EXPECT_NEAR(v.y / v.x, 2.f / 2.f, 1e-3f);  // direction from a centre lowered by 2
}

TEST_F(ExplosionTest, ForceModeActsOverTheNextStep) {
    std::vector<Rigidbody*> row = Row();
    row[0]->AddExplosionForce(100, {0, 0, 0}, 4, 0, ForceMode::Force);
    EXPECT_EQ(row[0]->Velocity(), glm::vec3(0));
    Steps(1);
    // The falloff leaves 100 * 0.5625 = 56.25, and one step of it gives 1.125 m/s.
    EXPECT_NEAR(row[0]->Velocity().x, 100 * (1 - 1.75f / 4) * STEP, 1e-4f);
}

}  // namespace

struct SleepCase {
    const char* name;
    float threshold;  // < 0: the body's default
    float delay;      // < 0: the body's default
    float speed;      // a floating box drifts at this speed
    int awakeAt;      // steps of 0.02 s at which it is still awake
    int asleepBy;     // and by which it sleeps; 0: it never does within 200
};

class SleepSettingTest : public ForceTest, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(SleepSettingTest, ABodySleepsOnceItHasBeenSlowerThanItsThresholdForItsDelay) {
    const SleepCase& c = GetParam();
    Rigidbody* rb = Floating();
    // Negative marks "leave the default", since zero is itself passed on to the setter.
    if (c.threshold >= 0) rb->SetSleepThreshold(c.threshold);
    if (c.delay >= 0) rb->SetSleepDelay(c.delay);
    rb->SetVelocity({c.speed, 0, 0});
    Steps(c.awakeAt);
    EXPECT_FALSE(rb->IsSleeping()) << c.name;
    // The first call already used awakeAt steps, so this one runs up to the total. For asleepBy 0
    // that total is 200, and the body must still be awake there.
    Steps((c.asleepBy ? c.asleepBy : 200) - c.awakeAt);
    EXPECT_EQ(rb->IsSleeping(), c.asleepBy != 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SleepSettingTest,
    ::testing::Values(SleepCase{"at rest, Bullet's two seconds", -1, -1, 0, 95, 105},
                      SleepCase{"at rest, a short delay", -1, 0.2f, 0, 8, 15},
                      SleepCase{"drifting above the default threshold", -1, 0.2f, 0.3f, 8, 0},
                      SleepCase{"drifting below a raised threshold", 0.5f, 0.2f, 0.3f, 8, 15}),
    [](const auto& info) {
        // Test names in GoogleTest may hold just letters, digits and underscores, so "at rest, a
        // short delay" becomes "at_rest__a_short_delay". The cast keeps a negative char out of
        // isalnum, where it is undefined.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });
