/*
 * Checks that joints hold, carry, limit and drive bodies, and that they come and go with the
 * bodies they join. Fixed and character joints left without a connected body tie their owner to
 * the world at the pose it starts in. Tests build boxes, join them, run steps, and compare
 * positions, angles or the world's joint count. The count shows whether a joint is live in the
 * simulation, which can differ from whether its component exists.
 */
#include "PhysicsTestWorld.h"

#include "engine/core/Coordinates.h"
#include "engine/core/Object.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

using namespace engine;
using namespace testing_physics;

namespace {

constexpr float RAD = 3.14159265f / 180.f;

class JointTest : public PhysicsTest {
protected:
    // Signed rotation angle (degrees) of q about one world axis, for rotations about that axis.
    static float AngleAbout(const glm::quat& q, int axis) {
        float s = axis == 0 ? q.x : axis == 1 ? q.y : q.z;
        // Twice atan2 spans -360 to 360, and q and -q are the same rotation, so the result is
        // folded back. For 60 degrees about y, q gives 60 directly, while -q gives -300, which
        // becomes 60.
        float a = 2 * std::atan2(s, q.w) / RAD;
        return a > 180 ? a - 360 : a < -180 ? a + 360 : a;
    }
};

TEST_F(JointTest, FixedJointHoldsABodyInTheWorld) {
    GameObject* box = Box("Held", {0, 3, 0}, {1, 1, 1}, true);
    box->AddComponent<FixedJoint>();
    // Two seconds of free fall would take the box many metres down, so staying within a centimetre
    // means the joint carries it.
    Steps(100);
    EXPECT_EQ(physics->JointCount(), 1);
    EXPECT_NEAR(glm::length(box->transform()->Position() - glm::vec3(0, 3, 0)), 0, 0.01f);
    EXPECT_NEAR(glm::angle(box->transform()->Rotation()), 0, 0.01f);
}

TEST_F(JointTest, FixedJointCarriesABodyAlongWithAMovedKinematicOne) {
    GameObject* anchor = Box("Anchor", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, true);
    anchor->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* load = Box("Load", {1, 5, 0}, {0.5f, 0.5f, 0.5f}, true);
    load->AddComponent<FixedJoint>()->SetConnectedBody(anchor->GetComponent<Rigidbody>());
    Steps(50);
    EXPECT_NEAR(glm::length(load->transform()->Position() - glm::vec3(1, 5, 0)), 0, 0.02f);
    for (int i = 0; i < 50; ++i) {
        // The anchor moves 0.02 a step, 1 m in all. The offset between the bodies is checked, not
        // the load's position, so what counts is that it keeps up.
        anchor->transform()->Translate({0, 0, 0.02f}, true);
        Steps(1);
    }
    glm::vec3 offset = load->transform()->Position() - anchor->transform()->Position();
    EXPECT_NEAR(glm::length(offset - glm::vec3(1, 0, 0)), 0, 0.03f);
}

TEST_F(JointTest, DestroyingTheJointLetsTheBodyFall) {
    GameObject* box = Box("Held", {0, 3, 0}, {1, 1, 1}, true);
    auto* joint = box->AddComponent<FixedJoint>();
    Steps(20);
    Object::Destroy(joint);
    Steps(20);
    EXPECT_EQ(physics->JointCount(), 0);
    EXPECT_LT(box->transform()->Position().y, 2.5f);
}

TEST_F(JointTest, DestroyingTheConnectedBodyEndsTheJointForGood) {
    GameObject* anchor = Box("Anchor", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, true);
    anchor->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* load = Box("Load", {1, 5, 0}, {0.5f, 0.5f, 0.5f}, true);
    auto* joint = load->AddComponent<FixedJoint>();
    joint->SetConnectedBody(anchor->GetComponent<Rigidbody>());
    Steps(10);
    Object::Destroy(anchor);
    Steps(30);
    EXPECT_EQ(physics->JointCount(), 0);
    EXPECT_LT(load->transform()->Position().y, 4.5f);
    // Switching the joint off and on does not bring back a joint to a freed body.
    joint->SetEnabled(false);
    joint->SetEnabled(true);
    Steps(5);
    EXPECT_EQ(physics->JointCount(), 0);
}

TEST_F(JointTest, JointWaitsForItsConnectedBodyToComeBack) {
    GameObject* anchor = Box("Anchor", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, true);
    anchor->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* load = Box("Load", {1, 5, 0}, {0.5f, 0.5f, 0.5f}, true);
    load->AddComponent<FixedJoint>()->SetConnectedBody(anchor->GetComponent<Rigidbody>());
    Steps(10);
    // Switching the anchor off, unlike destroying it, ends the joint for the time being: the
    // component remembers its partner and joins again when that returns.
    anchor->SetActive(false);
    Steps(1);
    EXPECT_EQ(physics->JointCount(), 0);
    load->GetComponent<Rigidbody>()->SetUseGravity(false);
    anchor->SetActive(true);
    Steps(1);
    EXPECT_EQ(physics->JointCount(), 1);
}

// The four limits differ, so a joint that mixed up its axes or its low and high twist would stop
// at the wrong angle.
struct LimitCase {
    const char* name;
    int axis;         // world axis of the spin (joint axis x, swing axis y)
    float spin;       // rad/s, given once
    float limit;      // degrees the angle must not pass
};

class CharacterJointLimitTest : public JointTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(CharacterJointLimitTest, RotationStaysWithinItsLimit) {
    const LimitCase& c = GetParam();
    GameObject* bone = Box("Bone", {0, 2, 0}, {0.4f, 0.4f, 0.4f}, true);
    auto* rb = bone->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0);
    auto* joint = bone->AddComponent<CharacterJoint>();
    joint->SetTwistLimits(-20, 30);
    joint->SetSwingLimits(15, 25);
    Steps(1);
    glm::vec3 w(0);
    w[c.axis] = c.spin;
    rb->SetAngularVelocity(w);
    float peak = 0;
    // The spin of 3 rad/s, about 172 degrees a second, reaches even the 30 degree limit in roughly
    // 9 of these 60 steps. The rest leave time to see whether the bone pushes past it.
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        float a = AngleAbout(bone->transform()->Rotation(), c.axis);
        // The largest swing keeps its sign, so the check below can also tell which side it was on.
        peak = std::abs(a) > std::abs(peak) ? a : peak;
    }
    // The tolerance works both ways: the bone must get to its limit and must not go much beyond
    // it.
    EXPECT_NEAR(std::abs(peak), c.limit, 1.5f);
    // A rebound that carried the bone further to the other side would flip the sign.
    EXPECT_EQ(peak > 0, c.spin > 0);
    EXPECT_NEAR(glm::length(bone->transform()->Position() - glm::vec3(0, 2, 0)), 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Limits, CharacterJointLimitTest,
                         ::testing::Values(LimitCase{"TwistHigh", 0, 3, 30}, LimitCase{"TwistLow", 0, -3, 20},
                                           LimitCase{"Swing1", 1, 3, 15}, LimitCase{"Swing2", 2, -3, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JointTest, DriveTurnsTheBodyToItsTargetRotation) {
    GameObject* bone = Box("Bone", {0, 2, 0}, {0.4f, 1, 0.4f}, true);
    auto* rb = bone->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    auto* joint = bone->AddComponent<ConfigurableJoint>();
    // With the position locked, the drive can turn the bone but not carry it off.
    joint->SetLinearMotion(ConfigurableJointMotion::Locked, ConfigurableJointMotion::Locked,
                           ConfigurableJointMotion::Locked);
    joint->SetSlerpDrive({40, 4});
    joint->SetTargetRotation(AngleAxis(60, {0, 1, 0}));
    Steps(150);
    EXPECT_NEAR(AngleAbout(bone->transform()->Rotation(), 1), 60, 2);
    // The target counts from the starting pose, not the current one: the bone swings back 90
    // degrees, from 60 to -30.
    joint->SetTargetRotation(AngleAxis(-30, {0, 1, 0}));
    Steps(150);
    EXPECT_NEAR(AngleAbout(bone->transform()->Rotation(), 1), -30, 2);
    EXPECT_NEAR(glm::length(bone->transform()->Position() - glm::vec3(0, 2, 0)), 0, 0.01f);
}

TEST_F(JointTest, JoinedBodiesDoNotCollideUnlessAskedTo) {
    for (bool enable : {false, true}) {
        // Unit boxes 0.6 apart overlap by 0.4, so they would touch from the start unless the joint
        // prevents it. The second pair stands 10 away to keep it clear of the first, which is
        // still there.
        GameObject* a = Box(enable ? "A2" : "A", {enable ? 10.f : 0.f, 2, 0}, {1, 1, 1}, true);
        a->GetComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* b = Box(enable ? "B2" : "B", {enable ? 10.6f : 0.6f, 2, 0}, {1, 1, 1}, true);
        auto* joint = b->AddComponent<FixedJoint>();
        joint->SetConnectedBody(a->GetComponent<Rigidbody>());
        joint->SetEnableCollision(enable);
        ContactLog* log = Log(b);
        Steps(10);
        // One enter over 10 steps also means the contact lasts, since losing and regaining it
        // would log another.
        EXPECT_EQ(log->Count("enter"), enable ? 1 : 0) << "enableCollision " << enable;
    }
}

}  // namespace
