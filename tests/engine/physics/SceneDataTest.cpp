/*
 * Checks that physics components written in scene files arrive with their values, links and
 * limits, and then behave accordingly. Each test loads a scene by name and runs one step before
 * looking anything up. The good scenes are first compared field by field and then simulated, so a
 * value that is stored but has no effect would also show. The bad scenes must leave a load error
 * that names their file, and no bodies in the world.
 */
#include "PhysicsTestWorld.h"

#include "engine/core/SceneManager.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

using namespace engine;
using namespace testing_physics;

namespace {

class SceneDataTest : public PhysicsTest {};

TEST_F(SceneDataTest, RagdollSceneLoadsWithItsSettingsAndJoints) {
    SceneManager::LoadScene("Ragdoll");
    Steps(1);
    GameObject* root = GameObject::Find("Ragdoll");
    ASSERT_NE(root, nullptr);
    auto* rb = root->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->Mass(), 5);
    EXPECT_FLOAT_EQ(rb->MaxAngularVelocity(), 12);
    EXPECT_TRUE(HasConstraint(rb->Constraints(), RigidbodyConstraints::FreezePositionZ));
    EXPECT_FLOAT_EQ(root->GetComponent<BoxCollider>()->Center().y, 0.1f);
    EXPECT_FLOAT_EQ(root->GetComponent<BoxCollider>()->Bounciness(), 0.2f);
    GameObject* head = GameObject::Find("Head");
    // A link between two objects of the scene must end up as a pointer to the other object's live
    // Rigidbody.
    EXPECT_EQ(root->GetComponent<FixedJoint>()->ConnectedBody(), head->GetComponent<Rigidbody>());
    auto* arm = GameObject::Find("Arm")->GetComponent<CharacterJoint>();
    EXPECT_EQ(arm->ConnectedBody(), rb);
    EXPECT_FLOAT_EQ(arm->LowTwistLimit(), -30);
    EXPECT_FLOAT_EQ(arm->Swing2Limit(), 10);
    auto* leg = GameObject::Find("Leg")->GetComponent<ConfigurableJoint>();
    // The angle of a quaternion is its whole turn about whatever axis it has, so this checks the
    // amount and not the direction.
    EXPECT_NEAR(glm::degrees(glm::angle(leg->TargetRotation())), 45, 1e-3f);
    EXPECT_FLOAT_EQ(leg->SlerpDrive().positionSpring, 100);
    EXPECT_EQ(physics->BodyCount(), 4);
    // One joint each on the root, the arm and the leg.
    EXPECT_EQ(physics->JointCount(), 3);
    // The whole figure falls and stays together: it ends on the ground near where it started.
    ContactLog* zoneLog = Log(GameObject::Find("Zone"));
    Steps(150);
    EXPECT_LT(root->transform()->Position().y, 1.5f);
    EXPECT_NEAR(rb->WorldCenterOfMass().z, 0, 1e-4f);  // z is frozen
    // The fixed joint must keep head and root 0.6 apart through three seconds of falling and
    // landing.
    EXPECT_NEAR(glm::length(head->transform()->Position() - root->transform()->Position()), 0.6f, 0.02f);
    EXPECT_GE(zoneLog->Count("trigger enter"), 1);
}

TEST_F(SceneDataTest, CharacterJointTakesItsConeAndDriveFromTheScene) {
    SceneManager::LoadScene("ConedShoulder");
    Steps(1);
    auto* shoulder = GameObject::Find("Arm")->GetComponent<CharacterJoint>();
    ASSERT_NE(shoulder, nullptr);
    EXPECT_TRUE(shoulder->SwingCone());
    EXPECT_FLOAT_EQ(shoulder->SlerpDrive().positionSpring, 50);
    EXPECT_FLOAT_EQ(shoulder->SlerpDrive().positionDamper, 2);
    EXPECT_NEAR(glm::degrees(glm::angle(shoulder->TargetRotation())), 40, 1e-3f);
    // The drive holds the arm lowered 40 degrees against gravity, inside its cone.
    Steps(200);
    // The bone's own x axis in world space. Lowered by 40 degrees it is about (0.77, -0.64, 0),
    // and negating y below turns that into a positive 40.
    glm::vec3 along = shoulder->transform()->Rotation() * glm::vec3(1, 0, 0);
    // The wide tolerance leaves room for the spring to give a little under the arm's weight.
    EXPECT_NEAR(glm::degrees(std::atan2(-along.y, along.x)), 40, 4);
}

TEST_F(SceneDataTest, OutOfRangeJointSettingsAreLoadErrors) {
    // Both scenes load into the same engine, so the newest error is read each time and must name
    // the current scene; one left by the first cannot pass for the second.
    for (const char* scene : {"BadJoint", "BadMotion"}) {
        SceneManager::LoadScene(scene);
        Steps(1);
        // Fatal because back() on an empty list is undefined.
        ASSERT_FALSE(eng.LoadErrors().empty()) << scene;
        EXPECT_NE(eng.LoadErrors().back().find("Scenes/" + std::string(scene) + ".json"), std::string::npos)
            << eng.LoadErrors().back();
        EXPECT_EQ(physics->BodyCount(), 0);
    }
}

}  // namespace
