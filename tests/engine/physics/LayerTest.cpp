/*
 * Checks how layers decide which colliders meet, and how the project settings that hold the layer
 * table are read. The scene tests drop boxes onto a ground and use two signs of a collision: enter
 * counts and whether the box ends above or below y = 0. The table is exercised as loaded from the
 * fixture, as changed while bodies touch, and through the layers of single objects and of parts of
 * one body. The settings tests feed bad JSON to the parser and to a whole physics world, and check
 * the error's place and the fallback to defaults.
 */
#include "PhysicsTestWorld.h"

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"

using namespace engine;
using namespace testing_physics;

namespace {

class LayerTest : public PhysicsTest {};

// The fixture's table: 8 and 9 ignore each other, 10 ignores itself.
struct LayerCase {
    int faller;
    int ground;
    bool collide;
};

class LayerTableTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerTableTest, ContactsAndRaysFollowTheTable) {
    const LayerCase& c = GetParam();
    // The query tells whether a pair is ignored, so it is the opposite of the case's collide flag.
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(c.faller, c.ground), !c.collide);
    GameObject* ground = Ground(c.ground);
    // The unit box starts with its underside at 0.5, above the ground's top at 0. If it collides
    // it rests with its centre near 0.5; if not, one second at gravity 10 takes it about 5 units
    // down.
    GameObject* faller = Box("Faller", {0, 1, 0}, {1, 1, 1}, true, 1, c.faller);
    ContactLog* log = Log(faller);
    Steps(50);
    EXPECT_EQ(log->Count("enter"), c.collide ? 1 : 0);
    EXPECT_EQ(faller->transform()->Position().y > 0, c.collide);
    // A ray that sees what the faller's layer sees finds the ground exactly when they collide.
    RaycastHit hit;
    // The ray goes down at x = 3, clear of the faller, which reaches only 0.5 from the axis, so
    // the ground is the one collider it can meet.
    bool found = Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit, Physics::INFINITE_DISTANCE,
                                  Physics::GetLayerCollisionMask(c.faller));
    EXPECT_EQ(found, c.collide);
    if (found) {
        EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());
    }
}

INSTANTIATE_TEST_SUITE_P(FixtureTable, LayerTableTest,
                         ::testing::Values(LayerCase{0, 0, true}, LayerCase{8, 9, false}, LayerCase{9, 8, false},
                                           LayerCase{8, 8, true}, LayerCase{10, 10, false}, LayerCase{10, 11, true},
                                           LayerCase{31, 0, true}));

TEST_F(LayerTest, ProjectSettingsGiveGravityAndTable) {
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -10, 0));
    const LayerCollisionTable& t = physics->Layers();
    int ignored = 0;
    // Both orders of a pair are visited, so ignoring 8 with 9 counts twice, while 10 with itself
    // counts once.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) ignored += !t.Collides(a, b);
    EXPECT_EQ(ignored, 3);  // 8-9, 9-8, 10-10
}

TEST_F(LayerTest, RayMaskSelectsLayers) {
    Box("Near", {0, 0, 2}, {1, 1, 0.2f}, false, 1, 3);
    Box("Far", {0, 0, 5}, {1, 1, 0.2f}, false, 1, 4);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->Name(), "Near");
    // The mask has one bit per layer, so 1u << 4 admits layer 4 alone. The nearer plate on layer 3
    // is passed over and does not block the ray.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::INFINITE_DISTANCE, 1u << 4));
    EXPECT_EQ(hit.collider->gameObject()->Name(), "Far");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::INFINITE_DISTANCE, 1u << 5));
}

TEST_F(LayerTest, ChangingTheTableAtRunTimeSplitsTouchingBodies) {
    Ground(5);
    // Placed with its underside exactly on the ground's top, so the pair is already in contact
    // when the table changes.
    GameObject* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true, 1, 6);
    Steps(10);
    ASSERT_NEAR(box->transform()->Position().y, 0.5f, 0.05f);
    Physics::IgnoreLayerCollision(5, 6);
    // Asked in the opposite order to the call above, because ignoring a pair must hold both ways.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(6, 5));
    Steps(20);
    // Twenty steps are 0.4 s, a free fall of about 0.8 from a centre at 0.5, enough to end below
    // zero.
    EXPECT_LT(box->transform()->Position().y, 0);
    Physics::IgnoreLayerCollision(5, 6, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(5, 6));
}

TEST_F(LayerTest, MovingAnObjectToAnotherLayerTakesEffectNextStep) {
    Ground(9);
    GameObject* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true, 1, 0);
    Steps(10);
    ASSERT_NEAR(box->transform()->Position().y, 0.5f, 0.05f);
    // The box already rests on the ground here, so the change has to release an existing contact
    // and not just prevent a new one.
    box->SetLayer(8);  // ignores 9
    Steps(20);
    EXPECT_LT(box->transform()->Position().y, 0);
}

TEST_F(LayerTest, PartsOfOneBodyAreFilteredByTheirOwnLayers) {
    Ground(9);
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({0, 2, 0});
    body->AddComponent<Rigidbody>();
    // The lower part ignores the ground's layer; the upper one does not.
    GameObject* lower = GameObject::Create("Lower");
    lower->SetLayer(8);
    lower->transform()->SetParent(body->transform(), false);
    lower->transform()->SetLocalPosition({0, -1, 0});
    lower->AddComponent<BoxCollider>();
    GameObject* upper = GameObject::Create("Upper");
    upper->transform()->SetParent(body->transform(), false);
    upper->transform()->SetLocalPosition({0, 1, 0});
    upper->AddComponent<BoxCollider>();
    // Each part has its own log, because one shared count could not tell which of the two touched
    // the ground.
    ContactLog* lowerLog = Log(lower);
    ContactLog* upperLog = Log(upper);
    Steps(150);
    EXPECT_EQ(lowerLog->Count("enter"), 0);
    EXPECT_GE(upperLog->Count("enter"), 1);
    // The upper part rests on the ground at 0.5. It sits 1 above the body's origin and the lower
    // part 1 below, so the lower part is then at about -1.5, under the ground.
    EXPECT_NEAR(upper->transform()->Position().y, 0.5f, 0.1f);
}

struct BadSettingsCase {
    const char* json;
    const char* path;
};

class BadPhysicsSettingsTest : public ::testing::TestWithParam<BadSettingsCase> {};

TEST_P(BadPhysicsSettingsTest, NamesTheFileAndThePlace) {
    auto section = nlohmann::json::parse(GetParam().json);
    try {
        // The call has to throw. If it returns, FAIL records the failure and leaves the test.
        PhysicsSettings::FromJson(section, "ProjectSettings.json");
        FAIL() << "accepted " << GetParam().json;
    } catch (const DataError& err) {
        EXPECT_EQ(err.file, "ProjectSettings.json");
        EXPECT_EQ(err.jsonPath, GetParam().path);
    }
}

// Paths count array entries from zero: in [[1, 2], [3]] the short pair is entry 1, and in [[1,
// 32]] the fault is element 1 of pair 0, since layers run from 0 to 31. A misspelt key is an error
// at its own path.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPhysicsSettingsTest,
    ::testing::Values(BadSettingsCase{R"([1, 2])", "/physics"},
                      BadSettingsCase{R"({"gravity": [0, -9.8]})", "/physics/gravity"},
                      BadSettingsCase{R"({"gravity": [0, "down", 0]})", "/physics/gravity/1"},
                      BadSettingsCase{R"({"ignoreLayerCollisions": [[1, 2], [3]]})", "/physics/ignoreLayerCollisions/1"},
                      BadSettingsCase{R"({"ignoreLayerCollisions": [[1, 32]]})", "/physics/ignoreLayerCollisions/0/1"},
                      BadSettingsCase{R"({"ignoreLayerCollisions": [[-1, 2]]})", "/physics/ignoreLayerCollisions/0/0"},
                      BadSettingsCase{R"({"ignoreLayerCollisions": {"8": 9}})", "/physics/ignoreLayerCollisions"},
                      BadSettingsCase{R"({"gravty": [0, -9.8, 0]})", "/physics/gravty"}));

TEST(PhysicsSettingsTest, BadProjectFileIsReportedAndDefaultsUsed) {
    // The log, the engine and the asset directory must all be in place before the world is built,
    // because the checks follow its construction without a single frame in between.
    ScopedMemoryLog log;
    Engine eng;
    eng.SetAssetDir(BLASTBACK_TEST_FIXTURES "/physics/bad");
    PhysicsWorld physics;
    EXPECT_EQ(physics.Gravity(), PhysicsSettings{}.gravity);
    EXPECT_TRUE(physics.Layers() == LayerCollisionTable{});
    bool named = false;
    // One error entry must carry both the file name and the path. Here /1/1 is the second layer of
    // the second pair.
    for (auto& e : log->Entries())
        named |= e.level == LogLevel::Error &&
                 e.message.find("ProjectSettings.json: /physics/ignoreLayerCollisions/1/1") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST(PhysicsSettingsTest, ProjectAssetsCarryAValidSection) {
    Engine eng;
    const auto& project = SceneFile::ProjectSettings();
    // Must be fatal: indexing a const JSON object with a missing key, as the next line would, is
    // undefined.
    ASSERT_TRUE(project.contains("physics"));
    EXPECT_NO_THROW(PhysicsSettings::FromJson(project["physics"], "ProjectSettings.json"));
}

}  // namespace
