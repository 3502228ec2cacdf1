// The game's own player template at the game's frame rate: what a tap does must not depend on the
// frame's phase against the physics step, no pose leaves the body in place under taps, and a
// swinging saw's touch loses without flinging the body.
#include "../CombatTestWorld.h"

#include "combat/shooter/BulletTimeEffect.h"
#include "combat/shooter/ImpulseScript.h"
#include "combat/shooter/ShootScript.h"
#include "combat/shooter/TapHint.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSprites.h"
#include "engine/core/Coordinates.h"
#include "level/GameManager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;
using namespace combat_test;

namespace {

constexpr float GAME_FRAME = 1.f / 60;

class ShotFeelTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        NewManager();
    }
    // A level play manager of its own for each case: the first result it is told stays.
    void NewManager() {
        if (manager) Object::Destroy(manager->gameObject());
        auto* go = GameObject::Create("GameManager");
        go->SetActive(false);
        manager = go->AddComponent<GameManager>();
        manager->bulletTimeEffect = GameObject::Create("BulletTime")->AddComponent<BulletTimeEffect>();
        go->SetActive(true);
        GameFrames(1);
    }
    GameObject* Player(const glm::vec3& at, float zDegrees = 0.f) {
        GameObject* p = Instantiate(Template("Prefabs/Player/Player"));
        p->transform()->SetPosition(at);
        p->transform()->SetRotation(EulerToQuat({0, 0, zDegrees}));
        return p;
    }
    void GameFrames(int n) { eng.RunFrames(n, GAME_FRAME); }
    void Tap() { script->AddTap(static_cast<int64_t>(NextFrame()), {540, 960}); }

    GameManager* manager = nullptr;
};

TEST_F(ShotFeelTest, ATapThrowsTheBodyAlikeInEveryPhaseOfThePhysicsStep) {
    // Six frames of 1/60 s hold five steps of 0.02 s: one frame in six has no step.
    std::vector<float> travel;
    for (int phase = 0; phase < 6; ++phase) {
        SCOPED_TRACE(phase);
        GameObject* ground = Box("Ground", {0, -0.5f, 0}, {80, 1, 6});
        GameObject* player = Player({0, 1.2f, 0});
        GameFrames(90 + phase);
        glm::vec3 before = player->transform()->Position();
        Tap();
        GameFrames(30);
        travel.push_back(glm::length(player->transform()->Position() - before));
        Object::Destroy(player);
        Object::Destroy(ground);
        GameFrames(1);
    }
    float least = *std::min_element(travel.begin(), travel.end());
    float most = *std::max_element(travel.begin(), travel.end());
    EXPECT_GT(least, 3.f);
    EXPECT_LT(most - least, 0.15f * most) << least << " to " << most;
}

// Standing where the level starts, falling over or lying on its back after the fall: the first
// tap throws the body along the course, not straight up into the sky.
TEST_F(ShotFeelTest, TheFirstTapThrowsTheBodyForwardWhereverItHasComeToRest) {
    for (int wait : {40, 60, 90, 150}) {
        SCOPED_TRACE(wait);
        GameObject* ground = Box("Ground", {0, -0.5f, 0}, {80, 1, 6});
        GameObject* player = Instantiate(Template("Prefabs/Player/Player"));
        player->transform()->SetPosition({0, 1.2f, 0});
        GameFrames(wait);
        glm::vec3 before = player->transform()->Position();
        Tap();
        float highest = before.y;
        for (int f = 0; f < 60; ++f) {
            GameFrames(1);
            highest = std::max(highest, player->transform()->Position().y);
        }
        EXPECT_GT(player->transform()->Position().x - before.x, 2.f);
        EXPECT_LT(highest, 7.f);
        Object::Destroy(player);
        Object::Destroy(ground);
        GameFrames(1);
    }
}

TEST_F(ShotFeelTest, NoPoseLeavesTheBodyInPlaceUnderTaps) {
    struct Pose {
        const char* name;
        float z;          // degrees
        float height;     // of the root above the ground
        float wallAhead;  // > 0: a wall this far ahead of the body
        float wallBehind;
    };
    const Pose poses[] = {
        {"standing", 0, 1.2f, 0, 0},
        {"on its back", 90, 0.4f, 0, 0},
        {"face down", -90, 0.4f, 0, 0},
        {"upside down", 180, 1.0f, 0, 0},
        {"leaning back", 135, 0.6f, 0, 0},
        {"leaning forward", -45, 0.8f, 0, 0},
        {"nose in the ground", 250, 0.6f, 0, 0},
        {"against a wall ahead", 0, 1.2f, 0.5f, 0},
        {"on its back against a wall", 90, 0.4f, 0.6f, 0},
        {"face down against a wall behind", -90, 0.4f, 0, 0.6f},
    };
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.name);
        std::vector<GameObject*> scenery{Box("Ground", {0, -0.5f, 0}, {80, 1, 6})};
        if (pose.wallAhead > 0) scenery.push_back(Box("Wall", {pose.wallAhead + 0.25f, 1.f, 0}, {0.5f, 2.f, 6}));
        if (pose.wallBehind > 0) scenery.push_back(Box("Wall", {-pose.wallBehind - 0.25f, 1.f, 0}, {0.5f, 2.f, 6}));
        GameObject* player = Player({0, pose.height, 0}, pose.z);
        GameFrames(120);  // lands and comes to rest
        for (int tap = 0; tap < 3; ++tap) {
            glm::vec3 before = player->transform()->Position();
            Tap();
            float farthest = 0.f;
            for (int f = 0; f < 40; ++f) {
                GameFrames(1);
                farthest = std::max(farthest, glm::length(player->transform()->Position() - before));
            }
            EXPECT_GT(farthest, 1.f) << "tap " << tap;
        }
        Object::Destroy(player);
        for (GameObject* s : scenery) Object::Destroy(s);
        GameFrames(1);
    }
}

TEST_F(ShotFeelTest, ASwingingSawsTouchLosesAndNeverFlingsTheBody) {
    struct Case {
        const char* name;
        float sawX;      // the pivot, 3.6 m up; the blade hangs 2.5 m below it
        float sawAngle;  // degrees the whole saw is turned: where the blade starts its swing
        float spin;      // rad/s the blade is given at the start of its swing
    };
    const Case cases[] = {
        {"lying under the swing", 0.f, 0.f, 0.f},
        {"the blade falls from high", 0.f, 60.f, 0.f},
        {"the blade swings in from behind", -1.f, -60.f, 0.f},
        {"a blade driven fast", 0.f, 50.f, -12.f},
        {"a blade driven very fast", 0.f, 80.f, -25.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewManager();
        GameObject* ground = Box("Ground", {0, -0.5f, 0}, {80, 1, 6});
        GameObject* player = Player({0, 1.2f, 0});
        GameFrames(60);
        auto* impulse = player->GetComponent<ImpulseScript>();
        ASSERT_NE(impulse, nullptr);
        GameObject* saw = Instantiate(Template("Prefabs/Obstacles/Saw"));
        saw->transform()->SetPosition({c.sawX, 3.6f, 0});
        saw->transform()->SetRotation(EulerToQuat({0, 0, c.sawAngle}));
        if (c.spin != 0.f) {
            GameFrames(1);
            saw->transform()->Find("Blade")->gameObject()->GetComponent<Rigidbody>()->SetAngularVelocity({0, 0, c.spin});
        }
        // At most one step of 0.02 s in a frame of 1/60 s, and the ragdoll may swing the root a
        // little beyond its capped speed.
        float most = ImpulseScript::FLING_SLACK * impulse->cruiseSpeed * 0.02f + 0.05f;
        glm::vec3 last = player->transform()->Position();
        float worst = 0.f;
        for (int f = 0; f < 240; ++f) {
            GameFrames(1);
            glm::vec3 now = player->transform()->Position();
            worst = std::max(worst, glm::length(now - last));
            last = now;
        }
        EXPECT_EQ(manager->LevelResult(), GameManager::Result::Lost);
        EXPECT_LT(worst, most);
        Object::Destroy(player);
        Object::Destroy(saw);
        Object::Destroy(ground);
        GameFrames(1);
    }
}

TEST_F(ShotFeelTest, ABlowWithinAStepMovesTheBodyNoFartherThanItsCap) {
    // What a solver blow-up on a deep contact does: thousands of metres per second on a bone.
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, {400, 1, 6});
    GameObject* player = Player({0, 1.2f, 0});
    GameFrames(60);
    auto* impulse = player->GetComponent<ImpulseScript>();
    ASSERT_NE(impulse, nullptr);
    float most = ImpulseScript::FLING_SLACK * impulse->cruiseSpeed * 0.02f + 0.05f;
    for (glm::vec3 blow : {glm::vec3(3000, 0, 0), glm::vec3(-800, 2500, 0)}) {
        glm::vec3 before = player->transform()->Position();
        impulse->BonesCollection[0]->SetVelocity(blow);
        GameFrames(2);
        EXPECT_LT(glm::length(player->transform()->Position() - before), 2.f * most);
        GameFrames(60);
    }
    Object::Destroy(ground);
}

TEST_F(ShotFeelTest, LevelOnesTapHintTapsUntilTheFirstShot) {
    engine::UiSprites::RegisterAssets();
    // The real course: this world's asset folder holds no levels.
    eng.SetAssetDir(BLASTBACK_ASSET_DIR);
    GameObject* level = Instantiate(Template("Levels/1"));
    auto hints = level->GetComponentsInChildren<TapHint>();
    ASSERT_EQ(hints.size(), 1u);
    TapHint* hint = hints[0];
    ASSERT_TRUE(IsAlive(hint->pointer));
    GameFrames(2);
    // The hand moves: somewhere in its period it is pressed down.
    float highest = -1e9f, lowest = 1e9f;
    for (int f = 0; f < 70; ++f) {
        GameFrames(1);
        float y = hint->pointer->AnchoredPosition().y;
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
    }
    EXPECT_GT(highest - lowest, 0.5f * hint->pressDepth);
    EXPECT_TRUE(hint->gameObject()->ActiveInHierarchy());
    ShootScript::ShotFired().Raise();
    GameFrames(1);
    EXPECT_FALSE(hint->gameObject()->ActiveInHierarchy());
}

}  // namespace
