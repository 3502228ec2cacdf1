/*
 * Drives an animator frame by frame with clips built from JSON and checks the bone transforms,
 * state changes, event calls and load errors that follow. The fixture builds a three-level figure,
 * Figure/Body/Arm, with the animator and an event receiver on its root; a test adds states, runs
 * frames and reads the arm's pose or the receiver's counters. Clips belong to the fixture, while
 * the states hold plain pointers to them. The sampling and malformed-clip tests call the clip code
 * directly, without an engine, and the last tests load templates and clips from asset folders.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Coordinates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using nlohmann::json;

namespace {

// Counts the animation events it receives, and can react to them.
class EventReceiver : public Component {
public:
    // Counters for the two operations registered in SetUp: an event whose call is "Hit" raises
    // hits, one with "Other" raises other.
    int hits = 0;
    int other = 0;
    // Empty unless a test sets it. It runs inside the event call, so a test can switch state or
    // disable the animator while that animator is still handling the frame.
    std::function<void()> onHit;
    void Hit() {
        ++hits;
        if (onHit) onHit();
    }
    void Other() { ++other; }
};

bool Logged(MemoryLogSink& log, const std::string& part) {
    for (const LogEntry& e : log.Entries())
        if (e.message.find(part) != std::string::npos) return true;
    return false;
}

// Turns the x axis by q and measures where it points in the xy plane, in degrees from -180 to 180.
// This gives the whole rotation only for turns about z; the test clips turn about z alone, by at
// most 170.
float AngleZ(const glm::quat& q) {
    glm::vec3 x = q * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(x.y, x.x));
}

// A clip of one bone "Arm": x from 0 to 1 and a turn about z from 0 to 90 degrees over a second.
json ArmClip(bool loop, std::vector<float> eventTimes = {}) {
    // Position and angle run together, so at time t the arm is at x = t and turned by 90 * t
    // degrees: 0.375 s gives x 0.375 and 33.75 degrees.
    json j = {{"length", 1},
              {"loop", loop},
              {"tracks",
               {{{"bone", "Arm"},
                 {"position", {{{"time", 0}, {"value", {0, 0, 0}}}, {{"time", 1}, {"value", {1, 0, 0}}}}},
                 {"rotation", {{{"time", 0}, {"value", {0, 0, 0}}}, {{"time", 1}, {"value", {0, 0, 90}}}}}}}},
              {"events", json::array()}};
    for (float t : eventTimes) j["events"].push_back({{"time", t}, {"call", "Hit"}});
    return j;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimComponents();
        // The operations are registered by name because a clip's event holds only the text of its
        // call.
        ComponentRegistry::Get()
            .Register<EventReceiver>("EventReceiver")
            .Method("Hit", &EventReceiver::Hit)
            .Method("Other", &EventReceiver::Other);
        eng.SetAssetDir(BLASTBACK_TEST_FIXTURES "/anim");
        SceneManager::CreateScene("Test");
        root = GameObject::Create("Figure");
        auto* body = GameObject::Create("Body");
        body->transform()->SetParent(root->transform(), false);
        arm = GameObject::Create("Arm");
        arm->transform()->SetParent(body->transform(), false);
        // On the same object as the animator, since events reach the components of that object and
        // not those of its children.
        receiver = root->AddComponent<EventReceiver>();
        animator = root->AddComponent<Animator>();
    }

    AnimationClip* Clip(const json& j) {
        // The states store a raw pointer, so the clip is kept here until the fixture goes. Growing
        // the vector moves the owning pointers, not the clips, so the pointers in earlier states
        // stay valid.
        clips.push_back(AnimationClip::FromJson(j, "Animations/Test.json"));
        return clips.back().get();
    }
    void AddState(const std::string& name, AnimationClip* clip, float speed = 1, std::string next = "") {
        animator->states.push_back({name, clip, speed, std::move(next)});
    }
    // Frames of an eighth of a second: exact in binary, so event times fall where the test says.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) eng.RunFrame(STEP);
    }
    static constexpr float STEP = 0.125f;

    Engine eng;
    std::vector<std::unique_ptr<AnimationClip>> clips;
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    EventReceiver* receiver = nullptr;
    Animator* animator = nullptr;
};

// ---------------------------------------------------------------- sampling

struct SampleCase {
    float time;
    float x;
    float angle;
};

TEST(AnimationClipSample, InterpolatesBetweenKeysAndHoldsTheEnds) {
    auto clip = AnimationClip::FromJson(
        {{"tracks",
          {{{"bone", "Arm"},
            {"position", {{{"time", 0.5}, {"value", {2, 0, 0}}}, {{"time", 1.5}, {"value", {4, 0, 0}}}, {{"time", 2}, {"value", {0, 0, 0}}}}},
            {"rotation", {{{"time", 0.5}, {"value", {0, 0, 0}}}, {{"time", 1.5}, {"value", {0, 0, 90}}}, {{"time", 2}, {"value", {0, 0, 170}}}}}}}}},
        "Animations/Test.json");
    EXPECT_FLOAT_EQ(clip->length, 2.f);  // the last key when no length is given
    const BoneTrack& track = clip->tracks.at(0);
    // Between keys, the share of the interval that has passed decides: at 0.75 it is a quarter of
    // 0.5..1.5, so x is 2 + 0.25 * 2 = 2.5 and the angle 0.25 * 90 = 22.5. At 1.75 it is half of
    // the shorter interval 1.5..2: x is halfway from 4 to 0 and the angle halfway from 90 to 170.
    const SampleCase cases[] = {
        {0.f, 2, 0},      // before the first key: the first key
        {0.5f, 2, 0},     {0.75f, 2.5f, 22.5f}, {1.f, 3, 45}, {1.5f, 4, 90},
        {1.75f, 2, 130},  // slerp: the turn goes the short way at an even rate
        {2.f, 0, 170},    {5.f, 0, 170},       // after the last key: the last key
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(AnimationClip::SamplePosition(track.positions, c.time).x, c.x, 1e-5);
        EXPECT_NEAR(AngleZ(AnimationClip::SampleRotation(track.rotations, c.time)), c.angle, 1e-3);
    }
}

// ---------------------------------------------------------------- posing

struct PoseCase {
    const char* name;
    bool loop;
    int frames;
    float x;
    float stateTime;
    bool finished;
};

TEST_F(AnimatorTest, PosesTheNamedBoneAtTheClipTimeLoopingOrHeld) {
    // The clip lasts one second and a frame 0.125 s. 12 frames make 1.5 s, held at 1; when
    // looping, 11 frames make 1.375 s, which wraps to 0.375, and 26 make 3.25 s, which wraps to
    // 0.25.
    const PoseCase cases[] = {
        {"mid clip", false, 3, 0.375f, 0.375f, false},
        {"held at the end", false, 12, 1.f, 1.f, true},
        {"looping, mid", true, 3, 0.375f, 0.375f, false},
        {"looping, second pass", true, 11, 0.375f, 0.375f, false},
        {"looping, fourth pass", true, 26, 0.25f, 0.25f, false},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        animator->states.clear();
        AddState("Move", Clip(ArmClip(c.loop)));
        ASSERT_TRUE(animator->Play("Move"));
        Frames(c.frames);
        EXPECT_NEAR(arm->transform()->LocalPosition().x, c.x, 1e-5);
        EXPECT_NEAR(AngleZ(arm->transform()->LocalRotation()), 90 * c.x, 1e-3);
        EXPECT_NEAR(animator->StateTime(), c.stateTime, 1e-5);
        EXPECT_EQ(animator->IsFinished(), c.finished);
    }
}

TEST_F(AnimatorTest, StartsTheDefaultStateOrTheFirstAndScalesTime) {
    AddState("Still", Clip(ArmClip(false)));
    AddState("Move", Clip(ArmClip(false)), 2);
    animator->defaultState = "Move";
    animator->speed = 0.5f;  // with the state's 2: real time
    Frames(2);
    EXPECT_EQ(animator->CurrentState(), "Move");
    EXPECT_NEAR(arm->transform()->LocalPosition().x, 0.25f, 1e-5);

    // This animator gets no default state, so the first of the copied list starts.
    auto* other = GameObject::Create("Other");
    auto* second = other->AddComponent<Animator>();
    second->states = animator->states;
    Frames(1);
    EXPECT_EQ(second->CurrentState(), "Still");
}

TEST_F(AnimatorTest, PlayRestartsAStateAndRefusesAnUnknownOne) {
    AddState("Move", Clip(ArmClip(false)));
    AddState("Back", Clip(ArmClip(false)));
    Frames(4);
    EXPECT_NEAR(animator->StateTime(), 0.5f, 1e-6);
    ScopedMemoryLog log;
    // A refused Play must leave the running state and its time alone: still Move at 0.5 s.
    EXPECT_FALSE(animator->Play("Fly"));
    EXPECT_TRUE(Logged(*log, "no state \"Fly\""));
    EXPECT_EQ(animator->CurrentState(), "Move");
    EXPECT_NEAR(animator->StateTime(), 0.5f, 1e-6);
    // Playing the current state again is a restart: one frame later the arm is at 0.125, where
    // simply going on would have given 0.625.
    EXPECT_TRUE(animator->Play("Move"));
    Frames(1);
    EXPECT_NEAR(arm->transform()->LocalPosition().x, 0.125f, 1e-5);
}

TEST_F(AnimatorTest, ANonLoopingStateGoesOnToItsNextStateWhenItEnds) {
    AddState("Idle", Clip(ArmClip(true)));
    AddState("Shoot", Clip(ArmClip(false, {0.5f})), 1, "Idle");
    Frames(1);
    animator->Play("Shoot");
    Frames(7);
    EXPECT_EQ(animator->CurrentState(), "Shoot");
    Frames(1);  // reaches 1.0: the end
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_NEAR(arm->transform()->LocalPosition().x, 0.f, 1e-5);  // the next state's start pose
    EXPECT_EQ(receiver->hits, 1);
    Frames(2);
    EXPECT_NEAR(arm->transform()->LocalPosition().x, 0.25f, 1e-5);
}

TEST_F(AnimatorTest, AMissingBoneIsSkippedAndTheOthersArePosed) {
    json j = ArmClip(false);
    j["tracks"].push_back({{"bone", "Tail"}, {"position", {{{"time", 0}, {"value", {5, 5, 5}}}}}});
    std::swap(j["tracks"][0], j["tracks"][1]);  // the missing bone first
    AddState("Move", Clip(j));
    Frames(2);
    EXPECT_NEAR(arm->transform()->LocalPosition().x, 0.25f, 1e-5);
    EXPECT_NEAR(AngleZ(arm->transform()->LocalRotation()), 22.5f, 1e-3);
    EXPECT_EQ(root->transform()->LocalPosition(), glm::vec3(0));
}

TEST_F(AnimatorTest, ABonePathNamesTheBoneFromTheAnimatorsObject) {
    json j = {{"tracks", {{{"bone", "Body/Arm"}, {"rotation", {{{"time", 0}, {"value", {0, 0, 30}}}}}}}}};
    auto* decoy = GameObject::Create("Arm");  // same name elsewhere: not this figure's bone
    decoy->transform()->SetParent(root->transform(), false);
    // Placed before Body, so a search from the root by name alone could meet the decoy first; the
    // path leads to the right arm.
    decoy->transform()->SetSiblingIndex(0);
    AddState("Pose", Clip(j));
    Frames(1);
    EXPECT_NEAR(AngleZ(arm->transform()->LocalRotation()), 30.f, 1e-3);
    EXPECT_NEAR(AngleZ(decoy->transform()->LocalRotation()), 0.f, 1e-3);
}

// ---------------------------------------------------------------- events

struct EventCase {
    const char* name;
    bool loop;
    std::vector<float> eventTimes;
    // Its size is also the number of frames the case runs.
    std::vector<int> hitsAfterFrames;  // hits counted after each frame
};

TEST_F(AnimatorTest, RaisesEachEventOnceWhenThePlayHeadReachesIt) {
    // The play head reaches 0.5 at frame 4 and, when looping, again at frames 12 and 20. An event
    // at 0 is raised in the very first frame and again at frames 8 and 16, where the wrap brings
    // the head back to the start. At 1.0 on a held clip the event is raised once, at frame 8,
    // though the head stays there.
    const EventCase cases[] = {
        {"once, at its frame", false, {0.5f}, {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"at the start", false, {0.f}, {1, 1, 1, 1}},
        {"at the end of a held clip", false, {1.f}, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}},
        {"again each loop", true, {0.5f}, {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3}},
        {"start of each loop", true, {0.f}, {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3}},
        {"two in one frame", true, {0.25f, 0.3f}, {0, 1, 2, 2}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        receiver->hits = 0;
        animator->states.clear();
        AddState("Move", Clip(ArmClip(c.loop, c.eventTimes)));
        animator->Play("Move");
        for (size_t f = 0; f < c.hitsAfterFrames.size(); ++f) {
            Frames(1);
            ASSERT_EQ(receiver->hits, c.hitsAfterFrames[f]) << "after frame " << f + 1;
        }
    }
}

TEST_F(AnimatorTest, ALongFrameRaisesTheEventOfEveryPassItCrosses) {
    AddState("Move", Clip(ArmClip(true, {0.5f})));
    animator->Play("Move");
    eng.RunFrame(0.25f);
    // A 3 s frame: passes 0.25..3.25 hold three event times. The physics step is long enough that
    // the engine's cap on steps per frame leaves the whole frame's time in place.
    Time::SetFixedDeltaTime(0.2f);
    // 0.25 s of real time times 12 is 3 s of game time, so the head goes from 0.25 to 3.25 and
    // crosses 0.5, 1.5 and 2.5: three hits, ending at 0.25 in the fourth pass.
    Time::SetTimeScale(12);
    eng.RunFrame(0.25f);
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(0.02f);
    EXPECT_EQ(receiver->hits, 3);
    EXPECT_NEAR(animator->StateTime(), 0.25f, 1e-5);
}

TEST_F(AnimatorTest, AnEventCallsTheOperationOnEveryComponentOfTheObjectOnly) {
    // Two receivers on the animator's object and one on the arm tell a call to the whole object
    // from a call to its hierarchy or to the first match.
    auto* second = root->AddComponent<EventReceiver>();
    auto* onChild = arm->AddComponent<EventReceiver>();
    json j = ArmClip(false, {0.25f});
    j["events"].push_back({{"time", 0.25}, {"call", "Other"}});
    j["events"].push_back({{"time", 0.25}, {"call", "Missing"}});
    AddState("Move", Clip(j));
    ScopedMemoryLog log;
    Frames(3);
    EXPECT_EQ(receiver->hits, 1);
    EXPECT_EQ(second->hits, 1);
    EXPECT_EQ(receiver->other, 1);
    EXPECT_EQ(onChild->hits, 0);
    EXPECT_TRUE(Logged(*log, "no component has the operation \"Missing\""));
}

TEST_F(AnimatorTest, AnEventThatStartsAnotherStateEndsThePassOfTheOld) {
    // Two events at the same moment: the reaction to the first starts Back, so the second, which
    // belongs to the pass of Move, must no longer be raised.
    AddState("Move", Clip(ArmClip(false, {0.25f, 0.25f})));
    AddState("Back", Clip(ArmClip(false)));
    receiver->onHit = [this] { animator->Play("Back"); };
    Frames(2);
    EXPECT_EQ(receiver->hits, 1);
    EXPECT_EQ(animator->CurrentState(), "Back");
    // Back starts at 0 and gains no time in the frame that started it, so the next frame puts the
    // arm at 0.125.
    Frames(1);
    EXPECT_NEAR(arm->transform()->LocalPosition().x, 0.125f, 1e-5);
}

TEST_F(AnimatorTest, DisabledItNeitherPosesNorRaisesAndResumesWhereItWas) {
    AddState("Move", Clip(ArmClip(true, {0.5f})));
    Frames(2);
    animator->SetEnabled(false);
    // A position the clip never gives, so a pose written by the disabled animator would show.
    arm->transform()->SetLocalPosition({7, 0, 0});
    // Two seconds, from 0.25 to 2.25 on a running animator, which would raise the event twice.
    Frames(16);
    EXPECT_EQ(receiver->hits, 0);
    EXPECT_EQ(arm->transform()->LocalPosition(), glm::vec3(7, 0, 0));
    animator->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(receiver->hits, 1);
    EXPECT_NEAR(arm->transform()->LocalPosition().x, 0.5f, 1e-5);
}

TEST_F(AnimatorTest, AnEventThatDisablesTheAnimatorStopsItsPose) {
    AddState("Move", Clip(ArmClip(true, {0.25f})));
    // Events are raised before the frame's pose is written. Frame 2 reaches 0.25, the event
    // disables the animator, and the pose for 0.25 is left out, so the arm stays at 0.125.
    receiver->onHit = [this] { animator->SetEnabled(false); };
    Frames(1);
    Frames(1);
    EXPECT_EQ(receiver->hits, 1);
    EXPECT_NEAR(arm->transform()->LocalPosition().x, 0.125f, 1e-5);  // posed the frame before, not after
    animator->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(receiver->hits, 1);  // not raised again on resuming
}

// ---------------------------------------------------------------- data

struct BadClip {
    const char* name;
    json clip;
    // JSON pointer to the offending value; empty means the clip's root. For a missing value it
    // names the place where the value would stand, as in /tracks/0/bone.
    std::string path;
    std::string message;
};

TEST(AnimationClipData, AMalformedClipNamesFileAndPath) {
    json goodKey = {{"time", 0}, {"value", {0, 0, 0}}};
    // The JSON library turns a braced list made up only of name/value pairs into an object, so the
    // row "tracks not an array" passes {"bone": "A"} as tracks. The extra pair of braces in the
    // other rows makes tracks an array of such objects.
    const BadClip cases[] = {
        {"not an object", json::array(), "", "expected a clip object"},
        {"unknown key", {{"lenght", 1}}, "/lenght", "unknown key"},
        {"length not a number", {{"length", "1"}}, "/length", "expected a time"},
        {"negative length", {{"length", -1}}, "/length", "outside"},
        {"length before a key", {{"length", 0.5}, {"tracks", {{{"bone", "A"}, {"position", {goodKey, {{"time", 1}, {"value", {0, 0, 0}}}}}}}}},
         "/length", "ends before"},
        {"loop not a boolean", {{"loop", 1}}, "/loop", "expected a boolean"},
        {"tracks not an array", {{"tracks", {{"bone", "A"}}}}, "/tracks", "expected an array"},
        {"track without bone", {{"tracks", {{{"position", {goodKey}}}}}}, "/tracks/0/bone", "bone's name"},
        {"bone twice", {{"tracks", {{{"bone", "A"}}, {{"bone", "A"}}}}}, "/tracks/1/bone", "two tracks"},
        {"unknown channel", {{"tracks", {{{"bone", "A"}, {"scale", json::array()}}}}}, "/tracks/0/scale", "unknown key"},
        {"short vector", {{"tracks", {{{"bone", "A"}, {"rotation", {{{"time", 0}, {"value", {0, 0}}}}}}}}},
         "/tracks/0/rotation/0/value", "3 numbers"},
        {"text in vector", {{"tracks", {{{"bone", "A"}, {"position", {{{"time", 0}, {"value", {0, "y", 0}}}}}}}}},
         "/tracks/0/position/0/value/1", "expected a number"},
        {"key without time", {{"tracks", {{{"bone", "A"}, {"position", {{{"value", {0, 0, 0}}}}}}}}},
         "/tracks/0/position/0/time", "missing"},
        {"times out of order", {{"tracks", {{{"bone", "A"}, {"position", {{{"time", 1}, {"value", {0, 0, 0}}}, goodKey}}}}}},
         "/tracks/0/position/1/time", "increase"},
        {"event without call", {{"events", {{{"time", 0.5}}}}}, "/events/0/call", "operation's name"},
        {"event at negative time", {{"events", {{{"time", -1}, {"call", "X"}}}}}, "/events/0/time", "outside"},
    };
    for (const BadClip& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            AnimationClip::FromJson(c.clip, "Animations/Bad.json");
            // Not a fatal failure, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.file, "Animations/Bad.json");
            EXPECT_EQ(e.jsonPath, c.path);
            EXPECT_NE(e.detail.find(c.message), std::string::npos) << e.detail;
        }
    }
}

TEST_F(AnimatorTest, ATemplateLoadsItsStatesAndClipsAndCopiesThem) {
    GameObject* figure = Resources::LoadOrThrow("Figure");
    // The fields are checked on a copy, which covers both loading them and copying them.
    GameObject* copy = Instantiate(figure);
    auto* a = copy->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->states.size(), 2u);
    EXPECT_EQ(a->defaultState, "Wave");
    EXPECT_FLOAT_EQ(a->speed, 2.f);
    EXPECT_FLOAT_EQ(a->states[1].speed, 0.5f);
    EXPECT_EQ(a->states[1].next, "Wave");
    ASSERT_NE(a->states[0].clip, nullptr);
    EXPECT_EQ(a->states[0].clip, a->states[1].clip);  // one shared asset
    EXPECT_TRUE(a->states[0].clip->loop);
    auto* hits = copy->AddComponent<EventReceiver>();
    Frames(2);  // 0.5 s of clip at speed 2
    EXPECT_EQ(hits->hits, 1);
    Transform* copyArm = copy->transform()->Find("Body/Arm");
    EXPECT_NEAR(AngleZ(copyArm->LocalRotation()), 45.f, 1e-3);
}

struct BadTemplate {
    const char* file;
    std::string path;
    std::string message;
};

TEST_F(AnimatorTest, ABadAnimatorInATemplateIsALoadErrorWithFileAndPath) {
    // A fault inside a clip file is reported at the template's reference to it: file and path name
    // the template and its asset field, and the detail carries the clip's own file and path.
    const BadTemplate cases[] = {
        {"BrokenClipFigure", "/components/0/states/0/clip/asset", "Animations/Broken.json: /tracks/0/rotation/0/value"},
        {"MissingClip", "/components/0/states/0/clip/asset", "Animations/Nowhere"},
        {"UnknownDefault", "/components/0/defaultState", "no state \"Run\""},
        {"UnknownNext", "/components/0/states/0/next", "no state \"Run\""},
        {"TwiceNamed", "/components/0/states/1/name", "named twice"},
    };
    for (const BadTemplate& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            Resources::LoadOrThrow(c.file);
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.file, std::string(c.file) + ".json");
            EXPECT_EQ(e.jsonPath, c.path);
            EXPECT_NE(e.detail.find(c.message), std::string::npos) << e.detail;
        }
    }
}

// ---------------------------------------------------------------- the game's clips

TEST_F(AnimatorTest, TheEnemyClipsLoadAndUseOnlyTheFiguresBones) {
    // Replaces the fixture folder set in SetUp with the game's own assets.
    eng.SetAssetDir(BLASTBACK_ASSET_DIR);
    // A track for a bone the figure lacks is skipped when the clip plays, so a misspelt name would
    // only show as a limb that does not move; here it fails the test.
    const std::set<std::string> bones = {"Hips", "Spine", "Head", "UpperArm.L", "LowerArm.L", "UpperArm.R",
                                         "LowerArm.R", "UpperLeg.L", "LowerLeg.L", "UpperLeg.R", "LowerLeg.R"};
    auto* idle = Resources::LoadAsset<AnimationClip>("Animations/EnemyIdle");
    auto* shoot = Resources::LoadAsset<AnimationClip>("Animations/EnemyShoot");
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(shoot, nullptr);
    EXPECT_TRUE(idle->loop);
    EXPECT_FALSE(shoot->loop);
    for (const AnimationClip* clip : {idle, shoot})
        for (const BoneTrack& t : clip->tracks) EXPECT_TRUE(bones.count(t.bone)) << t.bone;
    ASSERT_EQ(shoot->events.size(), 1u);
    EXPECT_EQ(shoot->events[0].call, "ShootFX");
    // The limits scale with the clip, so it can be retimed as long as the event stays near the
    // middle: for a 1 s clip, between 0.3 and 0.7 s.
    EXPECT_GT(shoot->events[0].time, 0.3f * shoot->length);
    EXPECT_LT(shoot->events[0].time, 0.7f * shoot->length);
}

}  // namespace
