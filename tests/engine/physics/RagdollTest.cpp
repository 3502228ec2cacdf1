#include "PhysicsTestWorld.h"

#include "engine/core/Coordinates.h"
#include "engine/physics/CharacterJoint.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;
using namespace testing_physics;

namespace {

constexpr float RAD = 3.14159265f / 180.f;

class RagdollTest : public PhysicsTest {
protected:
    // A free bone held to the world at its centre by a coned character joint.
    Rigidbody* Bone(float swing1, float swing2, CharacterJoint** joint = nullptr) {
        GameObject* bone = Box("Bone", {0, 2, 0}, {0.4f, 0.4f, 0.4f}, true);
        auto* rb = bone->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0);
        auto* j = bone->AddComponent<CharacterJoint>();
        j->SetSwingCone(true);
        j->SetTwistLimits(-30, 30);
        j->SetSwingLimits(swing1, swing2);
        if (joint) *joint = j;
        return rb;
    }
    // Where the bone's swing is on the cone with semi-axes a (about y) and b (about z): 1 on the cone.
    static float ConeRadius(const Transform* t, float a, float b) {
        glm::vec3 x = t->Rotation() * glm::vec3(1, 0, 0);
        glm::vec3 n = glm::cross(glm::vec3(1, 0, 0), x);
        float s = glm::length(n);
        if (s < 1e-6f) return 0;
        float angle = std::atan2(s, x.x) / RAD;
        n /= s;
        return std::sqrt((angle * n.y / a) * (angle * n.y / a) + (angle * n.z / b) * (angle * n.z / b));
    }
};

struct ConeCase {
    const char* name;
    float direction;  // degrees from the swing axis (y) toward z of the spin's axis
};

class SwingConeTest : public RagdollTest, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(SwingConeTest, SwingStopsAtTheEllipticCone) {
    const ConeCase& c = GetParam();
    Rigidbody* rb = Bone(20, 40);
    Steps(1);
    rb->SetAngularVelocity(glm::vec3(0, std::cos(c.direction * RAD), std::sin(c.direction * RAD)) * 3.f);
    float peak = 0;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        peak = std::max(peak, ConeRadius(rb->transform(), 20, 40));
    }
    // Reaches the cone and no further, whichever way it swings.
    EXPECT_NEAR(peak, 1, 0.06f);
    EXPECT_NEAR(glm::length(rb->transform()->Position() - glm::vec3(0, 2, 0)), 0, 0.01f);
}

// Limits held one by one would let a diagonal swing on to the corner of their box, √2 out.
INSTANTIATE_TEST_SUITE_P(Directions, SwingConeTest,
                         ::testing::Values(ConeCase{"AboutSwingAxis", 0}, ConeCase{"Diagonal", 45},
                                           ConeCase{"AboutThirdAxis", 90}, ConeCase{"Backward", 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RagdollTest, DrivenBoneFollowsAnAnimatedTarget) {
    CharacterJoint* joint = nullptr;
    Rigidbody* rb = Bone(60, 60, &joint);
    joint->SetTwistLimits(-60, 60);
    joint->SetSlerpDrive({400, 4});
    // The animated bone turns about two axes at once, as limbs do.
    auto target = [](float t) {
        return AngleAxis(35 * std::sin(t), {0, 1, 0}) * AngleAxis(25 * std::sin(0.7f * t), {0, 0, 1}) *
               AngleAxis(20 * std::sin(0.5f * t), {1, 0, 0});
    };
    float worst = 0;
    for (int i = 0; i < 300; ++i) {
        float t = i * STEP;
        joint->SetTargetRotation(target(t));
        Steps(1);
        if (i > 50) worst = std::max(worst, glm::angle(glm::inverse(rb->transform()->Rotation()) * target(t)) / RAD);
    }
    EXPECT_LT(worst, 2.f) << "the bone lagged or turned the wrong way";
    glm::quat hold = target(1.3f);
    joint->SetTargetRotation(hold);
    Steps(150);
    EXPECT_LT(glm::angle(glm::inverse(rb->transform()->Rotation()) * hold) / RAD, 1.f);
}

// An 11-bone figure: pelvis, chest, head, two arms of two bones, two legs of two bones.
struct BoneSpec {
    const char* name;
    glm::vec3 position;
    int direction;  // capsule axis
    float radius, height;
    int parent;
    glm::vec3 anchor;  // local to the bone
    glm::vec3 axis;    // twist axis, local
};
const BoneSpec FIGURE[11] = {
    {"Pelvis", {0, 3.0f, 0}, 0, 0.15f, 0.5f, -1, {0, 0, 0}, {0, 1, 0}},
    {"Chest", {0, 3.6f, 0}, 0, 0.17f, 0.55f, 0, {0, -0.3f, 0}, {0, 1, 0}},
    {"Head", {0, 4.05f, 0}, 1, 0.12f, 0.3f, 1, {0, -0.18f, 0}, {0, 1, 0}},
    {"UpperArmL", {-0.5f, 3.7f, 0}, 0, 0.07f, 0.4f, 1, {0.2f, 0, 0}, {1, 0, 0}},
    {"LowerArmL", {-0.9f, 3.7f, 0}, 0, 0.06f, 0.4f, 3, {0.2f, 0, 0}, {1, 0, 0}},
    {"UpperArmR", {0.5f, 3.7f, 0}, 0, 0.07f, 0.4f, 1, {-0.2f, 0, 0}, {1, 0, 0}},
    {"LowerArmR", {0.9f, 3.7f, 0}, 0, 0.06f, 0.4f, 5, {-0.2f, 0, 0}, {1, 0, 0}},
    {"ThighL", {-0.18f, 2.55f, 0}, 1, 0.09f, 0.5f, 0, {0, 0.25f, 0}, {0, 1, 0}},
    {"ShinL", {-0.18f, 2.05f, 0}, 1, 0.08f, 0.5f, 7, {0, 0.25f, 0}, {0, 1, 0}},
    {"ThighR", {0.18f, 2.55f, 0}, 1, 0.09f, 0.5f, 0, {0, 0.25f, 0}, {0, 1, 0}},
    {"ShinR", {0.18f, 2.05f, 0}, 1, 0.08f, 0.5f, 9, {0, 0.25f, 0}, {0, 1, 0}},
};

TEST_F(RagdollTest, FigureFallsStaysTogetherAndSettles) {
    Ground();
    std::vector<Rigidbody*> bones;
    std::vector<CharacterJoint*> joints;
    for (const BoneSpec& s : FIGURE) {
        GameObject* go = GameObject::Create(s.name);
        go->transform()->SetPosition(s.position);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->SetRadius(s.radius);
        capsule->SetHeight(s.height);
        capsule->SetDirection(s.direction);
        bones.push_back(go->AddComponent<Rigidbody>());
        // Limbs flail faster than the default cap, which would fight the joints.
        bones.back()->SetMaxAngularVelocity(50);
    }
    for (size_t i = 0; i < 11; ++i) {
        const BoneSpec& s = FIGURE[i];
        if (s.parent < 0) continue;
        auto* j = bones[i]->gameObject()->AddComponent<CharacterJoint>();
        j->SetConnectedBody(bones[s.parent]);
        j->SetAnchor(s.anchor);
        j->SetAxis(s.axis);
        j->SetSwingAxis(s.axis.y != 0 ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
        j->SetSwingCone(true);
        j->SetTwistLimits(-20, 30);
        j->SetSwingLimits(35, 50);
        j->SetSlerpDrive({0, 0.5f});  // a little give in the joints, as muscles
        joints.push_back(j);
    }
    bones[0]->AddTorque({0, 0, 0.5f}, ForceMode::Impulse);  // falls over, not straight down
    float worstGap = 0, lastGap = 0;
    for (int step = 0; step < 500; ++step) {
        Steps(1);
        lastGap = 0;
        for (CharacterJoint* j : joints) {
            const JointRestPose* rest = j->RestPose();
            ASSERT_NE(rest, nullptr);
            const Transform* own = j->transform();
            const Transform* other = j->ConnectedBody()->transform();
            glm::vec3 onOwn = own->TransformPoint(j->Anchor());
            glm::vec3 onOther = other->Position() + other->Rotation() * rest->posInConnected;
            lastGap = std::max(lastGap, glm::length(onOwn - onOther));
        }
        worstGap = std::max(worstGap, lastGap);
    }
    EXPECT_EQ(physics->JointCount(), 10);
    // A limb striking the ground from a fall of two metres pulls at its joint for a few steps; it
    // never comes away.
    EXPECT_LT(worstGap, 0.06f) << "a joint came apart";
    EXPECT_LT(lastGap, 0.002f) << "a joint stayed open";
    for (Rigidbody* rb : bones) {
        EXPECT_LT(glm::length(rb->Velocity()), 0.05f) << rb->gameObject()->Name() << " has not settled";
        EXPECT_GT(rb->transform()->Position().y, 0) << rb->gameObject()->Name() << " went through the ground";
        EXPECT_LT(rb->transform()->Position().y, 1.2f) << rb->gameObject()->Name() << " did not come down";
    }
}

}  // namespace
