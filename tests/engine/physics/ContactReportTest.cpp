/*
 * Checks which collision reports objects get and what the reports contain. Each test builds a
 * small scene with the PhysicsTest helpers, attaches ContactLog or a counting component before
 * stepping, runs a number of steps and then reads what was recorded. A contact is reported to both
 * sides, each from its own point of view, so the other collider, the normal and the relative
 * velocity swap or change sign between the two logs. Scenes often start with a box at height 0.5,
 * which is a unit box resting on the ground.
 */
#include "PhysicsTestWorld.h"

#include "engine/core/Object.h"

#include <glm/geometric.hpp>

using namespace engine;
using namespace testing_physics;

namespace {

class ContactReportTest : public PhysicsTest {};

// A component that is switched off; reports must reach it anyway.
class DisabledListener : public Component {
public:
    int enters = 0;
    void OnCollisionEnter(const Collision&) override { ++enters; }
};

struct LandingCase {
    const char* name;
    bool ball;
    // Height of the centre at the start. Box and ball both reach 0.5 below their centre, so the
    // actual drop is height - 0.5.
    float height;
};

class LandingTest : public PhysicsTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, ReportsOneEnterToEachSideWhileResting) {
    const LandingCase& c = GetParam();
    GameObject* ground = Ground();
    GameObject* faller = c.ball ? Ball("Faller", {0, c.height, 0}, 0.5f, true) : Box("Faller", {0, c.height, 0}, {1, 1, 1}, true);
    ContactLog* fallerLog = Log(faller);
    ContactLog* groundLog = Log(ground);
    Steps(200);  // lands and comes to rest

    ASSERT_EQ(fallerLog->Count("enter"), 1);
    ASSERT_EQ(groundLog->Count("enter"), 1);
    EXPECT_EQ(fallerLog->Count("exit"), 0);
    EXPECT_EQ(groundLog->Count("exit"), 0);

    const Collision& seenByFaller = fallerLog->First("enter")->collision;
    EXPECT_EQ(seenByFaller.collider, ground->GetComponent<Collider>());
    // The ground has no Rigidbody, so the faller's report has a null one; code that handles
    // collisions must check before using it.
    EXPECT_EQ(seenByFaller.rigidbody, nullptr);
    EXPECT_EQ(seenByFaller.gameObject, ground);
    ASSERT_FALSE(seenByFaller.contacts.empty());
    for (const ContactPoint& p : seenByFaller.contacts) {
        EXPECT_NEAR(p.point.y, 0, 0.05f);
        EXPECT_NEAR(p.normal.y, 1, 1e-3f);  // from the ground toward the faller
        EXPECT_EQ(p.thisCollider, faller->GetComponent<Collider>());
    }
    // It was falling onto still ground: the ground moves up relative to it, at the impact speed.
    float impact = std::sqrt(2 * 10 * (c.height - 0.5f));
    // Falling from rest gives a speed of sqrt(2 * g * drop) with a gravity of 10: from height 6
    // that is sqrt(110), about 10.5, and from height 1 it is sqrt(10), about 3.2. The 15 percent
    // leaves room for the simulation moving in steps, which does not meet the ground at the exact
    // moment.
    EXPECT_NEAR(seenByFaller.relativeVelocity.y, impact, 0.15f * impact);

    const Collision& seenByGround = groundLog->First("enter")->collision;
    EXPECT_EQ(seenByGround.collider, faller->GetComponent<Collider>());
    EXPECT_EQ(seenByGround.rigidbody, faller->GetComponent<Rigidbody>());
    ASSERT_FALSE(seenByGround.contacts.empty());
    // The same contact from the other side: the normal now points from the faller toward the
    // ground, and the velocity is that of the falling body, downward.
    EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1, 1e-3f);
    EXPECT_NEAR(seenByGround.relativeVelocity.y, -impact, 0.15f * impact);
    EXPECT_NEAR(faller->transform()->Position().y, 0.5f, 0.05f);
}

// The function at the end names each test after its case, so a failure shows the shape and height
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Shapes, LandingTest,
                         ::testing::Values(LandingCase{"BoxFromLow", false, 1.0f}, LandingCase{"BoxFromHigh", false, 6.f},
                                           LandingCase{"BallFromLow", true, 1.0f}, LandingCase{"BallFromHigh", true, 6.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactReportTest, EveryPairOfAStackIsReportedOnceToBothSides) {
    GameObject* ground = Ground();
    // The lower box starts at rest on the ground. The others start with a gap of one unit below
    // them and settle at 1.5 and 2.5.
    GameObject* lower = Box("Lower", {0, 0.5f, 0}, {1, 1, 1}, true);
    GameObject* upper = Box("Upper", {0, 2.5f, 0}, {1, 1, 1}, true);
    GameObject* top = Box("Top", {0, 4.5f, 0}, {1, 1, 1}, true);
    for (GameObject* go : {ground, lower, upper, top}) Log(go);
    Steps(200);
    auto enters = [](GameObject* self, GameObject* other) {
        int n = 0;
        // Counts only the enters caused by the given object, since a box in the middle of the
        // stack also logs its other neighbour.
        for (auto& e : self->GetComponent<ContactLog>()->entries) n += e.kind == "enter" && e.other->gameObject() == other;
        return n;
    };
    GameObject* pairs[][2] = {{ground, lower}, {lower, upper}, {upper, top}};
    for (auto& p : pairs) {
        EXPECT_EQ(enters(p[0], p[1]), 1) << p[0]->Name() << " / " << p[1]->Name();
        EXPECT_EQ(enters(p[1], p[0]), 1) << p[1]->Name() << " / " << p[0]->Name();
    }
    EXPECT_EQ(enters(ground, top), 0);
    // Relies on Log() handing back the log attached before the steps; a fresh one would have no
    // entries.
    EXPECT_EQ(Log(top)->First("enter")->collision.rigidbody, upper->GetComponent<Rigidbody>());
    EXPECT_NEAR(top->transform()->Position().y, 2.5f, 0.05f);
}

TEST_F(ContactReportTest, DisabledComponentOnACollidingObjectStillHearsTheContact) {
    Ground();
    GameObject* faller = Box("Faller", {0, 2, 0}, {1, 1, 1}, true);
    auto* listener = faller->AddComponent<DisabledListener>();
    // Disabling the component must not cut it off from collision reports, which go to the object's
    // components whether enabled or not.
    listener->SetEnabled(false);
    Steps(100);
    EXPECT_EQ(listener->enters, 1);
}

TEST_F(ContactReportTest, DisabledColliderStopsReportsAndReenablingReportsAgain) {
    GameObject* ground = Ground();
    GameObject* faller = Box("Faller", {0, 0.5f, 0}, {1, 1, 1}, true);
    ContactLog* log = Log(faller);
    Steps(20);
    ASSERT_EQ(log->Count("enter"), 1);
    ground->GetComponent<Collider>()->SetEnabled(false);
    Steps(5);
    // Taking a collider out gives no exit; the box falls through where the ground was.
    EXPECT_EQ(log->Count("exit"), 0);
    EXPECT_LT(faller->transform()->Position().y, 0.5f);
    // Puts the box back at its resting height and takes away the speed it gained while falling, so
    // that the contact starts cleanly once the ground is back. The expected count of 2 is the
    // enter from before plus this new one.
    faller->transform()->SetPosition({0, 0.5f, 0});
    faller->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    ground->GetComponent<Collider>()->SetEnabled(true);
    Steps(20);
    EXPECT_EQ(log->Count("enter"), 2);
}

TEST_F(ContactReportTest, LiftingABodyOffReportsExitToBothSides) {
    GameObject* ground = Ground();
    GameObject* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true);
    ContactLog* boxLog = Log(box);
    ContactLog* groundLog = Log(ground);
    Steps(20);
    ASSERT_EQ(boxLog->Count("enter"), 1);
    // Throws the box upward so that it has left the ground within the ten steps.
    box->GetComponent<Rigidbody>()->SetVelocity({0, 8, 0});
    Steps(10);
    EXPECT_EQ(boxLog->Count("exit"), 1);
    EXPECT_EQ(groundLog->Count("exit"), 1);
    // On exit the two no longer touch, so the report has no contact points; a handler must not
    // read contacts[0] there.
    EXPECT_TRUE(boxLog->First("exit")->collision.contacts.empty());
}

TEST_F(ContactReportTest, ChildColliderIsAPartOfItsParentsBody) {
    Ground();
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({0, 3, 0});
    body->AddComponent<Rigidbody>();
    GameObject* foot = GameObject::Create("Foot");
    foot->transform()->SetParent(body->transform(), false);
    // The foot hangs one unit below the body and the head one unit above. With a radius of 0.25
    // the foot comes to rest at 0.25, which puts the body at 1.25 and the head at 2.25, clear of
    // the ground.
    foot->transform()->SetLocalPosition({0, -1, 0});
    auto* footCollider = foot->AddComponent<SphereCollider>();
    footCollider->SetRadius(0.25f);
    GameObject* head = GameObject::Create("Head");
    head->transform()->SetParent(body->transform(), false);
    head->transform()->SetLocalPosition({0, 1, 0});
    head->AddComponent<SphereCollider>()->SetRadius(0.25f);
    ContactLog* bodyLog = Log(body);
    ContactLog* footLog = Log(foot);
    ContactLog* headLog = Log(head);
    Steps(1);
    // A collider without its own Rigidbody belongs to the one on its parent. Both spheres
    // therefore count as parts of one body and not as static colliders.
    EXPECT_EQ(footCollider->AttachedRigidbody(), body->GetComponent<Rigidbody>());
    EXPECT_EQ(physics->BodyCount(), 1);
    EXPECT_EQ(physics->StaticColliderCount(), 1);  // only the ground
    Steps(60);
    // The foot lands first: the foot's object and the body's object hear it, the head does not.
    ASSERT_GE(footLog->Count("enter"), 1);
    ASSERT_GE(bodyLog->Count("enter"), 1);
    EXPECT_EQ(headLog->Count("enter"), 0);
    EXPECT_EQ(bodyLog->First("enter")->collision.contacts[0].thisCollider, footCollider);
    // Children follow the body through the hierarchy.
    EXPECT_NEAR(foot->transform()->Position().y, 0.25f, 0.05f);
}

TEST_F(ContactReportTest, OtherSideOfAContactSeesTheBodysObjectForAChildCollider) {
    GameObject* ground = Ground();
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({0, 2, 0});
    body->AddComponent<Rigidbody>();
    GameObject* part = GameObject::Create("Part");
    part->transform()->SetParent(body->transform(), false);
    part->AddComponent<BoxCollider>();
    ContactLog* groundLog = Log(ground);
    Steps(80);
    ASSERT_EQ(groundLog->Count("enter"), 1);
    const Collision& c = groundLog->First("enter")->collision;
    // The collider names the part that was struck, while gameObject and transform name the object
    // that carries the Rigidbody. Code looking for the child must go through the collider.
    EXPECT_EQ(c.collider, part->GetComponent<Collider>());
    EXPECT_EQ(c.gameObject, body);
    EXPECT_EQ(c.transform, body->transform());
}

// Retires its object at the first contact, as a projectile does.
class RetireOnContact : public Component {
public:
    int enters = 0;
    void OnCollisionEnter(const Collision&) override {
        ++enters;
        // Switches the object off from inside its own report, while reports for its other contacts
        // from the same step are still due.
        gameObject()->SetActive(false);
    }
};

TEST_F(ContactReportTest, DeactivatingTheObjectInAReportStopsItsLaterReports) {
    Ground();
    // The walls span x 0.9 to 1.1 and -1.1 to -0.9. The wide box reaches from -1.2 to 1.2 and its
    // underside lies at -0.01, so it overlaps both walls and the ground from the start, and three
    // contacts begin together.
    Box("WallA", {1, 0.5f, 0}, {0.2f, 1, 1}, false);
    Box("WallB", {-1, 0.5f, 0}, {0.2f, 1, 1}, false);
    // Touches the ground and both walls in its first step.
    GameObject* wide = Box("Wide", {0, 0.49f, 0}, {2.4f, 1, 0.5f}, true);
    auto* retire = wide->AddComponent<RetireOnContact>();
    Steps(3);
    // One enter instead of three: the remaining reports are held back once the object is inactive,
    // and its body has left the world.
    EXPECT_EQ(retire->enters, 1);
    EXPECT_EQ(physics->BodyCount(), 0);
}

}  // namespace
