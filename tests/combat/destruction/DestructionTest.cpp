/*
 * Tests how props and bonus cubes break and what becomes of their debris, in a world with small
 * pools of rockets, explosions and blast bodies. A rocket, a heavy body's blast, a landing player
 * or a direct Destruct call breaks the object, debris made from a template appears, and a clear
 * timer on it removes it later. The tests drive this by running frames and find the piles by
 * searching for that timer, one to a pile. The pools have to be switched on before a rocket is
 * fired. The macro stands before the allocation counter's include so that the header sees it.
 */
#define ALLOCATION_COUNTER_REPLACES_ALLOCATORS
#include "../../AllocationCounter.h"

#include "../CombatTestWorld.h"

#include "combat/destruction/BonusCubeController.h"
#include "combat/destruction/BonusCubeDestruction.h"
#include "combat/destruction/DestructiblePartsClearTimer.h"
#include "combat/destruction/DestructionItemController.h"
#include "combat/projectiles/BulletCollision.h"
#include "combat/projectiles/BulletsPooling.h"
#include "combat/shooter/ImpulseScript.h"
#include "engine/core/Coordinates.h"
#include "engine/core/ObjectQueries.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "level/GameManager.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <string>
#include <vector>

using namespace engine;
using namespace combat_test;

namespace {

// Adds the projectile and effect pools to the combat world. The pool pointer refers to a component
// on a scene object and does not own it.
class DestructionTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        auto* go = GameObject::Create("Pools");
        // The object stays inactive until the prefabs and sizes are set, so the pool is switched
        // on with its fields complete and not at AddComponent, when they are still unset.
        go->SetActive(false);
        pool = go->AddComponent<BulletsPooling>();
        pool->PlayerBulletPrefab = Template("Prefabs/Projectiles/Rocket");
        pool->ExplosionPrefab = Template("Prefabs/Effects/Explosion");
        pool->ExplosionRadiusPrefab = Template("Prefabs/Effects/ExplosionRadius");
        pool->PlayerBulletsPoolSize = 2;
        pool->ExplosionPoolSize = 2;
        pool->ExplosionRadiusPoolSize = 2;
        go->SetActive(true);
    }
    // Sends a pooled rocket along positive x, since a turn of 90 degrees about y takes the forward
    // z axis there. Targets are therefore placed at a larger x than the start. The rocket is
    // activated last, when it is already placed, set moving and, if asked, marked as final.
    GameObject* Fire(const glm::vec3& from, bool final = false) {
        GameObject* rocket = pool->GetBullet(false);
        rocket->transform()->SetPositionAndRotation(from, EulerToQuat({0, 90, 0}));
        rocket->GetComponent<BulletCollision>()->StartMoving();
        if (final) rocket->GetComponent<BulletCollision>()->MakeFinalBullet();
        rocket->SetActive(true);
        return rocket;
    }
    // Called only by the tests that read the level result; the others run without a manager.
    GameManager* Manager() {
        auto* go = GameObject::Create("GameManager");
        return go->AddComponent<GameManager>();
    }
    // Counts the blast bodies now out of the pool; each active one adds 1, so with a pool of two
    // the answer is 0 to 2.
    int ActiveBlasts() const {
        int n = 0;
        for (GameObject* go : pool->ExplosionRadiusPool) n += go->ActiveSelf();
        return n;
    }
    BulletsPooling* pool = nullptr;
};

// Shared by the suite for whole props and the one for their debris.
struct PropCase {
    const char* path;
};

class PropTemplateTest : public DestructionTest, public ::testing::WithParamInterface<PropCase> {};

TEST_P(PropTemplateTest, BreaksIntoFiveToTwentyPartsThatWearItsMaterial) {
    GameObject* prop = Instantiate(Template(GetParam().path));
    auto* item = prop->GetComponent<DestructionItemController>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(prop->Layer(), 15);
    ASSERT_NE(item->DestructedMesh, nullptr);
    // Each loose part has its own rigidbody, so counting bodies counts parts. This reads the
    // debris template, and nothing is broken here.
    size_t parts = item->DestructedMesh->GetComponentsInChildren<Rigidbody>(true).size();
    EXPECT_GE(parts, 5u);
    EXPECT_LE(parts, 20u);
    auto* timer = item->DestructedMesh->GetComponent<DestructiblePartsClearTimer>();
    ASSERT_NE(timer, nullptr);
    // Only the flag is checked here. That the parts really take the prop's colour is shown by the
    // rocket test below.
    EXPECT_TRUE(timer->_importMaterial);
}

INSTANTIATE_TEST_SUITE_P(Props, PropTemplateTest,
                         ::testing::Values(PropCase{"Prefabs/Props/Crate"}, PropCase{"Prefabs/Props/Barrel"},
                                           PropCase{"Prefabs/Props/Plank"}, PropCase{"Prefabs/Props/Stack"}));

class DebrisTemplateTest : public DestructionTest, public ::testing::WithParamInterface<PropCase> {};

// A part started inside another is thrown out of it by the solver, at the 1 ms step of slow motion
// at metres per second, and the pile takes seconds to settle.
TEST_P(DebrisTemplateTest, ItsPartsStartClearOfEachOther) {
    GameObject* debris = Template(GetParam().path);
    ASSERT_NE(debris, nullptr);
    struct Bounds {
        std::string name;
        glm::vec3 lo, hi;
    };
    // Bounds are worked out in the debris root's own space, so the root's position and scale play
    // no part.
    std::vector<Bounds> boxes;
    for (Transform* part : debris->transform()->Children()) {
        auto* box = part->gameObject()->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr) << part->gameObject()->Name();
        // The bounds below hold only for unturned boxes, so a rotated part stops the test. The
        // quaternion takes w first, which makes this the identity.
        ASSERT_EQ(part->LocalRotation(), glm::quat(1, 0, 0, 0)) << part->gameObject()->Name();
        // The collider's centre and size are in the part's space and have to be scaled. A box of
        // size 0.5 at scale 2, centred on a part at x = 1, has a half size of 0.5 and spans 0.5 to
        // 1.5.
        glm::vec3 centre = part->LocalPosition() + box->Center() * part->LocalScale();
        glm::vec3 half = box->Size() * part->LocalScale() / 2.f;
        boxes.push_back({part->gameObject()->Name(), centre - half, centre + half});
    }
    ASSERT_GE(boxes.size(), 4u);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            // Per axis, the lower of the two upper ends minus the higher of the two lower ends.
            // Spans 0 to 1 and 0.8 to 2 overlap by 0.2; spans 0 to 1 and 1.2 to 2 give -0.2, a
            // gap.
            glm::vec3 overlap = glm::min(boxes[i].hi, boxes[j].hi) - glm::max(boxes[i].lo, boxes[j].lo);
            // Boxes are clear of each other as soon as one axis separates them. The small
            // tolerance lets parts touch face to face.
            bool apart = overlap.x <= 1e-4f || overlap.y <= 1e-4f || overlap.z <= 1e-4f;
            EXPECT_TRUE(apart) << boxes[i].name << " and " << boxes[j].name << " overlap by " << overlap.x << ", "
                               << overlap.y << ", " << overlap.z;
        }
}

INSTANTIATE_TEST_SUITE_P(Debris, DebrisTemplateTest,
                         ::testing::Values(PropCase{"Prefabs/Props/CrateDebris"}, PropCase{"Prefabs/Props/BarrelDebris"},
                                           PropCase{"Prefabs/Props/PlankDebris"}, PropCase{"Prefabs/Props/StackDebris"},
                                           PropCase{"Prefabs/Props/BonusCubeDebris"}));

TEST_F(DestructionTest, ARocketsBlastBreaksAPropIntoDebrisClearedSevenSecondsLater) {
    // Centred at -0.5 and 1 high, so its top lies at y = 0.
    Box("Ground", {0, -0.5f, 0}, {40, 1, 6});
    GameObject* crate = Instantiate(Template("Prefabs/Props/Crate"));
    crate->transform()->SetPosition({6, 0.5f, 0});
    Frames(5);
    // Copied now, because the crate and its renderer are gone when the debris is compared.
    Color crateColour = crate->GetComponentInChildren<MeshRenderer>()->GetMaterial()->color;
    Fire({0, 0.5f, 0});
    int frames = 0;
    // The limit of 60 frames, 1.2 s, makes a rocket that misses fail at the check below instead of
    // looping forever.
    while (IsAlive(crate) && frames < 60) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(IsAlive(crate));
    Frames(3);  // the debris starts and its parts take the push
    auto debris = engine::FindObjectsOfType<DestructiblePartsClearTimer>();
    ASSERT_EQ(debris.size(), 1u);
    GameObject* pile = debris[0]->gameObject();
    auto parts = pile->GetComponentsInChildren<Rigidbody>();
    ASSERT_GE(parts.size(), 5u);
    for (Rigidbody* part : parts) {
        auto* r = part->gameObject()->GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->EffectiveMaterial()->color, crateColour);
    }
    // Thrown apart from the centre.
    float spread = 0;
    // Sums speeds, not velocity vectors, because parts thrown in opposite directions would cancel
    // out: 2 m/s left and 2 m/s right still average 2.
    for (Rigidbody* part : parts) spread += glm::length(part->Velocity());
    EXPECT_GT(spread / parts.size(), 1.f);
    // Three frames have already passed since the break, so this reaches 6.8 s. The next wait ends
    // at 7.2 s, and the clear at 7 s has to fall between the two.
    Seconds(6.8f - 3 * FRAME);
    EXPECT_TRUE(IsAlive(pile));
    Seconds(0.4f);
    EXPECT_FALSE(IsAlive(pile));
}

// Debris left lying is let sleep soon, so a broken prop stops costing solver time long before it is
// cleared, at the 20 ms step and at the 1 ms step that follows a slow-motion shot. Broken 2.5 m above
// the ground, its pieces land and lie still well inside the time.
TEST_F(DestructionTest, TheDebrisOfEachPropIsAsleepWithinThreeSecondsOfTheBreak) {
    // Frames stay 0.02 s long, so the smaller step gives about 20 physics steps in a frame.
    // TearDown puts the usual step back.
    for (float step : {0.02f, 0.001f}) {
        Time::SetFixedDeltaTime(step);
        const char* props[] = {"Prefabs/Props/Crate", "Prefabs/Props/Barrel", "Prefabs/Props/Plank", "Prefabs/Props/Stack"};
        for (const char* path : props) {
            // Ground, prop and pile are made anew in each round, so that nothing left from one
            // prop can touch or wake the next one's debris.
            GameObject* ground = Box("Ground", {0, -0.5f, 0}, {200, 1, 6});
            GameObject* prop = Instantiate(Template(path));
            auto* item = prop->GetComponent<DestructionItemController>();
            prop->transform()->SetPosition({0, 3, 0});
            // Lets the prop start before it is broken.
            Frames(1);
            item->Destruct({0, 3, 0});
            Frames(2);
            auto piles = engine::FindObjectsOfType<DestructiblePartsClearTimer>();
            // Exactly one pile also proves that the previous round's was removed.
            ASSERT_EQ(piles.size(), 1u) << path;
            GameObject* pile = piles[0]->gameObject();
            auto parts = pile->GetComponentsInChildren<Rigidbody>();
            // Well short of the 7 s clear, so the part pointers gathered above are still good when
            // they are read below.
            Seconds(3.f);
            int awake = 0;
            for (Rigidbody* part : parts) awake += !part->IsSleeping();
            EXPECT_EQ(awake, 0) << path << " at the step of " << step << " s";
            Object::Destroy(pile);
            Object::Destroy(ground);
            // Destroy is only a request, so a frame has to run before the next round counts piles.
            Frames(1);
        }
    }
}

// A prop keeps its debris from its start on: the break (the debris taken, handed the material,
// woken into the physics world and thrown apart) and its clear 7 s later take nothing from the heap,
// Bullet's included, once the world has held such debris before.
TEST_F(DestructionTest, AReservedDebrisBreaksAndIsClearedWithoutTheHeap) {
    if (allocation_counter::UNDER_SANITIZER) GTEST_SKIP() << "the sanitizer's build keeps no frames or blocks";
    Box("Ground", {0, -0.5f, 0}, {60, 1, 6});
    // Makes a plain unit box on the props' layer. Its debris is assigned before the first frame
    // runs, so the prop's start finds the template and can reserve a copy.
    auto prop = [&](float x) {
        GameObject* go = Box("Prop", {x, 0.5f, 0}, {1, 1, 1}, 15);
        auto* item = go->AddComponent<DestructionItemController>();
        item->DestructedMesh = Template("Prefabs/Props/CrateDebris");
        return item;
    };
    // The two stand 20 m apart, which keeps the first one's flying parts away from the second.
    DestructionItemController* first = prop(-10);
    DestructionItemController* second = prop(10);
    Frames(2);
    auto piles = [] { return engine::FindObjectsOfType<DestructiblePartsClearTimer>().size(); };
    // Both props have started by now, yet the debris they hold in reserve must not turn up in the
    // search.
    ASSERT_EQ(piles(), 0u);
    // A warm-up break that is not counted. It lets the physics world grow its storage to the size
    // such debris needs; otherwise that one-time growth would be charged to the second break.
    first->Destruct(first->transform()->Position());
    Seconds(7.5f);
    ASSERT_EQ(piles(), 0u);
    allocation_counter::Span counted;
    second->Destruct(second->transform()->Position());
    Frames(3);
    // Read before piles() is called, since that search returns a container and may allocate by
    // itself.
    long long news = counted.ThreadNewCalls(), heap = counted.ThreadHeapCalls();
    size_t thrown = piles();
    // Starts again from zero, dropping whatever the search took. The clear is then counted on its
    // own and added to the break.
    counted.Restart();
    Seconds(7.5f);
    news += counted.ThreadNewCalls();
    heap += counted.ThreadHeapCalls();
    EXPECT_EQ(thrown, 1u);
    EXPECT_EQ(piles(), 0u);
    EXPECT_EQ(news, 0);
    // Calls to the C heap are judged only in builds where the counter is able to see them.
    if (allocation_counter::COUNTS_C) {
        EXPECT_EQ(heap, 0);
    }
}

TEST_F(DestructionTest, DebrisThatDoesNotImportTheMaterialKeepsItsOwn) {
    auto* own = Resources::LoadAsset<Material>("Materials/Metal");
    // A live object serves as the template, parked out of the way.
    GameObject* debrisTemplate = GameObject::Create("Pile");
    debrisTemplate->transform()->SetPosition({0, 500, 0});
    debrisTemplate->AddComponent<DestructiblePartsClearTimer>()->_importMaterial = false;
    GameObject* part = Box("Part", {0, 500, 0}, {0.5f, 0.5f, 0.5f}, 14, true);
    // Kinematic, so the parked template does not fall while the frames run.
    part->GetComponent<Rigidbody>()->SetIsKinematic(true);
    part->AddComponent<MeshRenderer>()->SetSharedMaterial(own);
    part->transform()->SetParent(debrisTemplate->transform());
    GameObject* prop = Instantiate(Template("Prefabs/Props/Crate"));
    prop->transform()->SetPosition({0, 20, 0});
    // Swapped in before the first frame, so that the crate starts with this template and not its
    // stored one.
    prop->GetComponent<DestructionItemController>()->DestructedMesh = debrisTemplate;
    Frames(1);
    prop->GetComponent<DestructionItemController>()->Destruct({0, 20, 0});
    Frames(2);
    auto piles = engine::FindObjectsOfType<DestructiblePartsClearTimer>();
    // The live template carries a timer too and is found along with its copy. The copy was made
    // later and is expected second; the check below stops the test if the order differs.
    ASSERT_EQ(piles.size(), 2u);
    GameObject* copy = piles[1]->gameObject();
    ASSERT_NE(copy, debrisTemplate);
    EXPECT_NEAR(copy->transform()->Position().y, 20.f, 1e-3f);
    // Compares pointers: the part must still share the very same material, not one of equal
    // colour.
    EXPECT_EQ(copy->GetComponentInChildren<MeshRenderer>()->GetSharedMaterial(), own);
    EXPECT_FALSE(IsAlive(prop));
}

// One contact to try: the layer and speed of the striking body and the number of blasts expected
// from it.
struct HeavyCase {
    const char* name;
    int layer;
    float speed;
    int blasts;
};

class HeavyBodyTest : public DestructionTest, public ::testing::WithParamInterface<HeavyCase> {};

TEST_P(HeavyBodyTest, OnlyAHeavyBodyFasterThanTheThresholdSetsOffABlastAtTheContact) {
    const HeavyCase& c = GetParam();
    GameObject* prop = Instantiate(Template("Prefabs/Props/Crate"));
    prop->transform()->SetPosition({0, 30, 0});
    auto* item = prop->GetComponent<DestructionItemController>();
    item->magnitudeDestructionValue = 3;
    GameObject* heavy = Box("Heavy", {2, 30, 0}, {1, 1, 1}, c.layer, true);
    auto* body = heavy->GetComponent<Rigidbody>();
    // Without gravity the speed stays purely sideways, so a fall cannot lift the case that sits
    // exactly at the threshold above it.
    body->SetUseGravity(false);
    Frames(1);
    // Set after the frame and right before the handler is called, so no physics step can alter the
    // speed in between.
    body->SetVelocity({-c.speed, 0, 0});
    // The contact is built by hand and passed straight to the handler, which fixes the speed and
    // the contact point exactly.
    Collision hit;
    hit.collider = heavy->GetComponent<Collider>();
    hit.rigidbody = body;
    hit.gameObject = heavy;
    hit.transform = heavy->transform();
    ContactPoint point;
    point.point = {0.5f, 30.2f, 0};
    hit.contacts.push_back(point);
    item->OnCollisionEnter(hit);
    // No frame has run since the call, so the blast must be taken from the pool within the handler
    // itself.
    EXPECT_EQ(ActiveBlasts(), c.blasts) << c.name;
    EXPECT_FALSE(prop->IsDestroyRequested());  // not broken by the heavy body itself
    if (c.blasts) {
        // The first entry is the one handed out, as no other blast has been used in this test.
        EXPECT_EQ(pool->ExplosionRadiusPool[0]->transform()->Position(), point.point);
    }
    // The blast body it set off breaks it.
    Frames(2);
    // The prop survives exactly when no blast was set off.
    EXPECT_EQ(IsAlive(prop), c.blasts == 0) << c.name;
}

// Layer 12 counts as heavy and layer 0 does not, whatever its speed. With the threshold at 3, a
// speed of 3 does nothing and 3.01 sets off a blast, so the comparison is strict.
INSTANTIATE_TEST_SUITE_P(Speeds, HeavyBodyTest,
                         ::testing::Values(HeavyCase{"AtTheThreshold", 12, 3.f, 0}, HeavyCase{"JustFaster", 12, 3.01f, 1},
                                           HeavyCase{"Fast", 12, 9.f, 1}, HeavyCase{"Slow", 12, 1.f, 0},
                                           HeavyCase{"FastButNotHeavy", 0, 9.f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class BonusCubeTest : public DestructionTest {
protected:
    // Builds a cube beneath a parent block and returns the cube. Both are kept, because breaking
    // the cube is expected to remove the whole block and the tests look at that parent.
    GameObject* Block(const glm::vec3& at, float scale) {
        block = GameObject::Create("Block");
        block->transform()->SetPosition(at);
        cube = Box("Cube", at, {1, 1, 1}, 29);
        cube->transform()->SetParent(block->transform());
        cube->transform()->SetLocalScale(glm::vec3(scale));
        auto* d = cube->AddComponent<BonusCubeDestruction>();
        d->DestroyedBox = Template("Prefabs/Props/BonusCubeDebris");
        d->BoxMaterial = Resources::LoadAsset<Material>("Materials/Multiplier");
        cube->AddComponent<BonusCubeController>();
        return cube;
    }
    GameObject* block = nullptr;
    GameObject* cube = nullptr;
};

TEST_F(BonusCubeTest, AFinalRocketBreaksTheCubeIntoHalfScaleDebrisAndWins) {
    GameManager* manager = Manager();
    Block({8, 1, 0}, 2.f);
    Frames(1);
    Fire({0, 1, 0}, true);
    // 30 frames are 0.6 s, enough for the rocket to cover the distance but far short of the debris
    // being cleared.
    Frames(30);
    EXPECT_FALSE(IsAlive(block));
    EXPECT_EQ(manager->LevelResult(), GameManager::Result::Won);
    // No blast body is out at the end, while the explosion effect is still showing.
    EXPECT_EQ(ActiveBlasts(), 0);
    EXPECT_TRUE(pool->ExplosionPool[0]->ActiveSelf());
    auto debris = engine::FindObjectsOfType<DestructiblePartsClearTimer>();
    ASSERT_EQ(debris.size(), 1u);
    // Half of the cube's scale of 2.
    EXPECT_EQ(debris[0]->transform()->LocalScale(), glm::vec3(1.f));
    EXPECT_EQ(debris[0]->_from, Resources::LoadAsset<Material>("Materials/Multiplier")->color);
    // The stored template keeps its own scale.
    EXPECT_EQ(Template("Prefabs/Props/BonusCubeDebris")->transform()->LocalScale(), glm::vec3(1.f));
}

TEST_F(BonusCubeTest, AFinalRocketAgainstAPlainObstacleOnlyExplodes) {
    GameManager* manager = Manager();
    // An ordinary box on layer 0 without the cube's components, so there is nothing to win by
    // hitting it.
    Box("Wall", {8, 1, 0}, {1, 4, 4});
    Frames(1);
    Fire({0, 1, 0}, true);
    Frames(30);
    EXPECT_TRUE(pool->ExplosionPool[0]->ActiveSelf());
    EXPECT_EQ(ActiveBlasts(), 0);
    // A manager is present, so this shows that no win was reported and not merely that nobody was
    // there to record it.
    EXPECT_EQ(manager->LevelResult(), GameManager::Result::None);
}

TEST_F(BonusCubeTest, LandingOnACubeBreaksItOnceAndLeavesTheBodyLimp) {
    GameManager* manager = Manager();
    Block({0, 0, 0}, 1.f);
    // Stands 3 m to the side, out of the way of the falling player, and is used only for the later
    // contact.
    GameObject* second = Box("Other", {3, 0, 0}, {1, 1, 1}, 29);
    second->AddComponent<BonusCubeDestruction>();
    // The player's underside is at 1.35 and the cube's top at 0.5, so it drops 0.85 m. The 60
    // frames below, 1.2 s, leave time for that and for the landing to be handled.
    GameObject* player = Box("Player", {0, 1.6f, 0}, {0.5f, 0.5f, 0.5f}, 10, true);
    auto* bone = Box("Bone", {0, 2.4f, 0}, {0.3f, 0.3f, 0.3f}, 10, true);
    // Ties the bone to the root. This joint has to be gone after the landing, together with the
    // root's body, for the figure to go limp.
    auto* joint = player->AddComponent<FixedJoint>();
    joint->SetConnectedBody(bone->GetComponent<Rigidbody>());
    auto* impulse = player->AddComponent<ImpulseScript>();
    impulse->PlayerRigidBody = player->GetComponent<Rigidbody>();
    impulse->BonesCollection = {bone->GetComponent<Rigidbody>()};
    impulse->cruiseSpeed = 100;
    Frames(60);
    EXPECT_TRUE(impulse->finishLineCollision);
    EXPECT_FALSE(IsAlive(block));
    EXPECT_EQ(manager->LevelResult(), GameManager::Result::Won);
    EXPECT_FALSE(impulse->Enabled());
    EXPECT_EQ(player->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(player->GetComponent<FixedJoint>(), nullptr);
    // A second cube met later is left alone.
    impulse->OnCollisionEnter(Collision{second->GetComponent<Collider>(), nullptr, second, second->transform(), {}, {}});
    // A destroy request takes effect only with a frame, so without this one the cube would still
    // count as alive even if it had been broken.
    Frames(1);
    EXPECT_TRUE(IsAlive(second));
    // The single pile is the first cube's, still lying there because its 7 s are not over.
    EXPECT_EQ(engine::FindObjectsOfType<DestructiblePartsClearTimer>().size(), 1u);
}

}  // namespace
