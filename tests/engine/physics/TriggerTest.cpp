/*
 * Checks when trigger volumes report, to whom, and in what order compared with solid contacts. A
 * case places overlapping or passing objects, attaches a ContactLog to the ones of interest, runs
 * steps and counts the entries by kind: "trigger enter" and "trigger exit" for volumes, "enter"
 * for solid contacts. Entries stay in order of arrival, so comparing two indexes compares two
 * moments.
 */
#include "PhysicsTestWorld.h"

using namespace engine;
using namespace testing_physics;

namespace {

class TriggerTest : public PhysicsTest {
protected:
    // Starts as a solid static box and is turned into a trigger afterwards; having no body, it
    // stays where it is put.
    GameObject* Volume(const std::string& name, const glm::vec3& pos, const glm::vec3& size) {
        GameObject* go = Box(name, pos, size, false);
        go->GetComponent<Collider>()->SetIsTrigger(true);
        return go;
    }
};

TEST_F(TriggerTest, BodyFallingThroughAVolumeEntersAndLeavesOnce) {
    Ground();
    // The volume covers y from 3.5 to 4.5. The ball starts above it and comes to rest below it,
    // with its centre one radius above the ground, so it must pass right through.
    GameObject* volume = Volume("Volume", {0, 4, 0}, {4, 1, 4});
    GameObject* ball = Ball("Ball", {0, 8, 0}, 0.25f, true);
    ContactLog* volumeLog = Log(volume);
    ContactLog* ballLog = Log(ball);
    Steps(150);
    EXPECT_EQ(ballLog->Count("trigger enter"), 1);
    EXPECT_EQ(ballLog->Count("trigger exit"), 1);
    EXPECT_EQ(volumeLog->Count("trigger enter"), 1);
    EXPECT_EQ(volumeLog->Count("trigger exit"), 1);
    EXPECT_EQ(ballLog->First("trigger enter")->other, volume->GetComponent<Collider>());
    EXPECT_EQ(volumeLog->First("trigger enter")->other, ball->GetComponent<Collider>());
    // A trigger never collides: the ball reaches the ground, the only thing it struck.
    EXPECT_EQ(ballLog->Count("enter"), 1);
    EXPECT_NEAR(ball->transform()->Position().y, 0.25f, 0.05f);
    // Enter came before exit.
    size_t enter = 0, exit = 0;
    for (size_t i = 0; i < ballLog->entries.size(); ++i) {
        if (ballLog->entries[i].kind == "trigger enter") enter = i;
        if (ballLog->entries[i].kind == "trigger exit") exit = i;
    }
    EXPECT_LT(enter, exit);
}

TEST_F(TriggerTest, StaticTriggerAndStaticColliderDoNotMeet) {
    GameObject* volume = Volume("Volume", {0, 0, 0}, {4, 4, 4});
    Box("Wall", {0, 0, 0}, {1, 1, 1}, false);
    // The wall lies wholly inside the volume, yet nothing may be reported, because neither of them
    // has a body.
    ContactLog* log = Log(volume);
    Steps(10);
    EXPECT_TRUE(log->entries.empty());
}

TEST_F(TriggerTest, KinematicBodyMovedByItsTransformEntersAndLeaves) {
    GameObject* volume = Volume("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject* mover = Ball("Mover", {-5, 0, 0}, 0.25f, true);
    mover->GetComponent<Rigidbody>()->SetIsKinematic(true);
    ContactLog* log = Log(mover);
    ContactLog* zoneLog = Log(volume);
    for (int i = 0; i < 100; ++i) {
        // A hundred moves of 0.1 take the ball from x = -5 to 5. The zone ends at -1 and 1, so the
        // ball touches it from about -1.25 to 1.25 and is inside for many steps, not skipped over.
        mover->transform()->Translate({0.1f, 0, 0}, true);
        Steps(1);
    }
    EXPECT_EQ(log->Count("trigger enter"), 1);
    EXPECT_EQ(log->Count("trigger exit"), 1);
    EXPECT_EQ(zoneLog->Count("trigger enter"), 1);
    EXPECT_EQ(zoneLog->Count("trigger exit"), 1);
    EXPECT_NEAR(mover->transform()->Position().x, 5, 1e-3f);
}

TEST_F(TriggerTest, TriggerCarriedByABodyFollowsIt) {
    // A floating body with a solid part and a sensing part around it.
    GameObject* body = Box("Body", {0, 1.5f, -6}, {1, 1, 1}, true);
    body->GetComponent<Rigidbody>()->SetUseGravity(false);
    // The sensor reaches 1.5 ahead of the body's centre and the box 0.5. The post's near face is
    // at z = -0.15, so the sensor meets it with the body at about z = -1.65, the box at about
    // -0.65.
    auto* sensor = body->AddComponent<SphereCollider>();
    sensor->SetRadius(1.5f);
    sensor->SetIsTrigger(true);
    GameObject* post = Box("Post", {0, 1.5f, 0}, {0.3f, 3, 0.3f}, false);
    ContactLog* postLog = Log(post);
    ContactLog* bodyLog = Log(body);
    Steps(5);
    ASSERT_EQ(postLog->Count("trigger enter"), 0);
    body->GetComponent<Rigidbody>()->SetVelocity({0, 0, 3});
    Steps(150);
    // The sensor reaches the post before the box does; the post hears both.
    ASSERT_EQ(postLog->Count("trigger enter"), 1);
    ASSERT_EQ(postLog->Count("enter"), 1);
    // Both colliders sit on one object, so the report must name the sensor itself and not the box
    // beside it.
    EXPECT_EQ(postLog->First("trigger enter")->other, sensor);
    EXPECT_EQ(bodyLog->Count("trigger enter"), 1);
    size_t triggerAt = 0, contactAt = 0;
    for (size_t i = 0; i < postLog->entries.size(); ++i) {
        if (postLog->entries[i].kind == "trigger enter") triggerAt = i;
        if (postLog->entries[i].kind == "enter") contactAt = i;
    }
    EXPECT_LT(triggerAt, contactAt);
    EXPECT_LT(body->transform()->Position().z, -0.5f);  // stopped by the post
}

}  // namespace
