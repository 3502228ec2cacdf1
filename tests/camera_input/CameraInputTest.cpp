/*
 * Runs the camera and touch components inside a live engine: a fixture wires scripted input, 3D
 * physics and 2D physics into it, and the tests build a camera and a few objects, step frames and
 * compare positions, sizes or recorded calls. Input is queued in the script by frame number, so a
 * test queues its events before it runs the frames that hold them. Notifications come back through
 * recorder components that append to a shared list, which keeps their order across objects. The
 * pixel arithmetic of the drag and detector tests rests on a 1080 × 1920 screen and an
 * orthographic size of 5: 960 pixels cover 5 units, so one unit is 192 pixels.
 */
#include "camera_input/Camera2DFollow.h"
#include "camera_input/Camera3DFollow.h"
#include "camera_input/CameraAdaptWidth.h"
#include "camera_input/CameraInputComponents.h"
#include "camera_input/CameraMath.h"
#include "camera_input/CameraZoom.h"
#include "camera_input/IRayCastListiner.h"
#include "camera_input/ITouchListiner.h"
#include "camera_input/TouchCameraScroll.h"
#include "camera_input/TouchDetector2D.h"
#include "camera_input/TouchDetector3D.h"
#include "camera_input/ZoomInZoomOut.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace Framework::CameraInput;

namespace {

struct Call {
    std::string who;
    glm::vec3 at;
};

// Writes its label and the touched point into a list owned by the test. The list pointer is
// dereferenced unchecked, so it must be set before the first touch arrives.
class TouchRecorder : public Component, public ITouchListiner {
public:
    std::vector<Call>* calls = nullptr;
    std::string name;
    void OnTouch(const glm::vec3& _pos) override { calls->push_back({name, _pos}); }
};

// The 2D counterpart: its callback carries no position, so it records the name of the object that
// was asked. Here too the list must be set before a click.
class ClickRecorder : public Component, public IRayCastListiner {
public:
    std::vector<std::string>* calls = nullptr;
    void RayCastClick() override { calls->push_back(gameObject()->Name()); }
};

class CameraInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysicsComponents();
        RegisterPhysics2DComponents();
        RegisterRenderComponents(ComponentRegistry::Get());
        RegisterCameraInputComponents();
        Screen::SetSize(1080, 1920);
        auto owned = std::make_unique<ScriptedInputSource>();
        // The input system takes ownership of the source on the next line; this raw pointer keeps
        // it reachable for queuing events and is valid only while the system holds that source.
        script = owned.get();
        input.SetSource(std::move(owned));
        // The input system has a screen size of its own beside the static Screen. Both get the
        // same numbers, so scripted pixels and the camera's pixels agree.
        input.SetScreenSize(1080, 1920);
        eng.AddSystem(&input);
        eng.AddSystem(&physics);
        eng.AddSystem(&physics2d);
    }
    // Screen is static and outlives the fixture, so the size set for these tests is replaced
    // before another test runs.
    void TearDown() override { Screen::SetSize(540, 960); }

    // An orthographic main camera at (x, y, -10) looking along +z.
    Camera* MakeOrthoCamera(float size, glm::vec2 at = {0, 0}) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        // The depth of -10 puts objects at z = 0 in front of the camera, and the follow and scroll
        // tests expect it to stay unchanged.
        go->transform()->SetPosition({at.x, at.y, -10});
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = size;
        return cam;
    }
    // A sprite whose world box is `size` (a 100 × 100 texture at 100 pixels per unit, scaled).
    SpriteRenderer* MakeMap(glm::vec2 size) {
        static std::vector<uint8_t> white(100 * 100 * 4, 255);
        // The fixture holds one texture and the sprite gets a bare pointer to it. A second call
        // frees the previous texture, so an earlier map must be destroyed before another is made,
        // as the follow test does between its cases.
        texture = Texture::FromPixels(100, 100, white.data());
        GameObject* go = GameObject::Create("Map");
        go->transform()->SetLocalScale({size.x, size.y, 1});
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->sprite = texture.get();
        return sprite;
    }
    void Tap(int64_t frame, glm::vec2 screen, int hold = 1) {
        script->AddTap(frame, screen, hold);  // the reference screen is the screen here
    }

    // The engine is handed the addresses of the three systems below, so they live beside it in the
    // fixture. Being declared first, it is built before them and destroyed after them.
    Engine eng;
    InputSystem input;
    PhysicsWorld physics;
    Physics2DWorld physics2d;
    ScriptedInputSource* script = nullptr;
    std::unique_ptr<Texture> texture;
};

TEST_F(CameraInputTest, TheWidthAdaptingCameraKeepsTheSceneWidthOnEveryAspect) {
    struct Case {
        float width, height;
        float orthoSize;
    };
    // 10 world units across: half the height in units is 5 × height / width.
    const Case cases[] = {{1080, 1920, 8.888889f}, {540, 960, 8.888889f}, {540, 1170, 10.833333f}, {720, 960, 6.666667f}};
    auto* ortho = MakeOrthoCamera(5);
    auto* adapt = ortho->gameObject()->AddComponent<CameraAdaptWidth>();
    auto* perspective = GameObject::Create("Perspective")->AddComponent<Camera>();
    auto* adaptFov = perspective->gameObject()->AddComponent<CameraAdaptWidth>();
    adaptFov->horizontalFoV = 40;
    // A frame runs before the loop so that the components have started before Adapt is called by
    // hand.
    eng.RunFrame(1.f / 60);
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.width << "x" << tc.height);
        // The size is passed in and Screen stays as it was, so many aspects can be tried without
        // running frames. For 540 × 1170 the result is 5 × 1170 / 540 = 10.8333.
        adapt->Adapt(tc.width, tc.height);
        EXPECT_NEAR(ortho->orthographicSize, tc.orthoSize, 1e-4f);
        adaptFov->Adapt(tc.width, tc.height);
        // The horizontal field of view that results is the one asked for.
        float aspect = tc.width / tc.height;
        // Converts the camera's vertical field of view back to a horizontal one: the tangent of
        // the half angle scales with the aspect. At 1080 × 1920 a horizontal 40 degrees needs
        // about 65.8 vertically, since tan(20°) / 0.5625 is about 0.647.
        float horizontal = glm::degrees(2.f * std::atan(std::tan(glm::radians(perspective->fieldOfView) / 2) * aspect));
        EXPECT_NEAR(horizontal, 40.f, 1e-3f);
    }
    Screen::SetSize(1080, 1920);
    // The last manual call left 6.6667. Getting 8.8889 back without calling Adapt shows that the
    // component also adapts by itself during a frame, from Screen.
    eng.RunFrame(1.f / 60);
    EXPECT_NEAR(ortho->orthographicSize, 8.888889f, 1e-4f);
}

TEST_F(CameraInputTest, TheFollowCameraStaysInsideTheMapAndPinsToMaxWhereTheMapIsNarrower) {
    struct Case {
        glm::vec2 map;
        glm::vec3 target;
        glm::vec2 settles;
    };
    // View: size 5 on a 9:16 screen: half view (2.8125, 5).
    const Case cases[] = {
        {{40, 40}, {0, 0, 0}, {0, 0}},
        {{40, 40}, {30, -30, 0}, {20 - 2.8125f, -15}},
        {{4, 40}, {-6, 3, 0}, {2 - 2.8125f, 3}},  // narrower than the view: min > max, max wins
        {{40, 6}, {1, -8, 0}, {1, 3 - 5}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.map.x << "x" << tc.map.y);
        auto* cam = MakeOrthoCamera(5);
        auto* map = MakeMap(tc.map);
        // The component is added and filled in while the object is inactive, so that it first
        // becomes active with its camera and map already assigned.
        cam->gameObject()->SetActive(false);
        auto* follow = cam->gameObject()->AddComponent<Camera2DFollow>();
        follow->targetCamera = cam;
        follow->boundsMap = map;
        follow->Smooth = 10;
        cam->gameObject()->SetActive(true);
        follow->SetTargetPos(tc.target);
        // Smoothing approaches the goal gradually, so enough frames run for the camera to come to
        // rest within the tolerance; the path it takes is not checked.
        eng.RunFrames(120);
        glm::vec3 at = cam->transform()->Position();
        EXPECT_NEAR(at.x, tc.settles.x, 1e-3f);
        EXPECT_NEAR(at.y, tc.settles.y, 1e-3f);
        EXPECT_EQ(at.z, -10.f);
        Object::Destroy(cam->gameObject());
        Object::Destroy(map->gameObject());
        // Runs a frame after the destruction, so the next case starts without this camera and map.
        eng.RunFrame(1.f / 60);
    }
}

TEST_F(CameraInputTest, FollowingStaysOffUntilATargetIsSetAndKeepsTheOffset) {
    auto* cam = MakeOrthoCamera(5, {2, 1});
    auto* follow = cam->gameObject()->AddComponent<Camera2DFollow>();
    follow->targetCamera = cam;
    GameObject* target = GameObject::Create("Target");
    // Assigning the field alone does not start the 2D follow: after 30 frames the camera must
    // still be exactly where it was created.
    follow->target = target;
    target->transform()->SetPosition({5, 5, 0});
    eng.RunFrames(30);
    EXPECT_EQ(cam->transform()->Position(), glm::vec3(2, 1, -10));
    // The offset is the camera's position less the target's at the moment of this call, (2, 1) -
    // (5, 5). With the target at (10, 20) the camera therefore settles at (7, 16).
    follow->SetTarget(target);  // offset (-3, -4)
    target->transform()->SetPosition({10, 20, 0});
    follow->Smooth = 10;
    eng.RunFrames(120);
    EXPECT_NEAR(cam->transform()->Position().x, 7.f, 1e-3f);
    EXPECT_NEAR(cam->transform()->Position().y, 16.f, 1e-3f);
    follow->ClearTarget();
    target->transform()->SetPosition({0, 0, 0});
    eng.RunFrames(10);
    EXPECT_NEAR(cam->transform()->Position().x, 7.f, 1e-3f);

    auto* follow3d = GameObject::Create("Rig")->AddComponent<Camera3DFollow>();
    // Unlike the 2D component, this one follows as soon as the field is set. With no offset taken,
    // one frame brings x from 4 to 2 on the way to 0.
    follow3d->target = target;  // no SetTarget: converges on the target itself
    follow3d->transform()->SetPosition({4, 0, 0});
    eng.RunFrame(1.f / 60);
    EXPECT_NEAR(follow3d->transform()->Position().x, 2.f, 1e-4f);  // half way per frame
}

TEST_F(CameraInputTest, SphericalSmoothingInterpolatesDirectionAndLength) {
    // The directions are a right angle apart and the lengths are 2 and 4. Half way gives 45
    // degrees, hence equal x and y, and length 3; a straight interpolation would give (1, 2, 0)
    // instead.
    glm::vec3 mid = SlerpPositions({2, 0, 0}, {0, 4, 0}, 0.5f);
    EXPECT_NEAR(glm::length(mid), 3.f, 1e-5f);
    EXPECT_NEAR(mid.x, mid.y, 1e-5f);
    EXPECT_EQ(SlerpPositions({1, 2, 3}, {4, 5, 6}, 2.f), glm::vec3(4, 5, 6));  // t clamped
    EXPECT_EQ(SlerpPositions({1, 2, 3}, {4, 5, 6}, -1.f), glm::vec3(1, 2, 3));
}

TEST_F(CameraInputTest, ZoomLimitsHold) {
    struct Case {
        float size, increment, expected;
    };
    // A positive increment is subtracted from the size and the result is held between 1 and 8. So
    // 4 by -10 would be 14 and stops at 8, and 1 by 1 would be 0 and stops at 1.
    const Case cases[] = {{1, 1, 1}, {4, 1, 3}, {4, -10, 8}, {8, -0.5f, 8}, {2, 0.5f, 1.5f}};
    auto* cam = MakeOrthoCamera(4);
    auto* zoom = cam->gameObject()->AddComponent<CameraZoom>();
    eng.RunFrame(1.f / 60);
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.size << " by " << tc.increment);
        cam->orthographicSize = tc.size;
        zoom->zoom(tc.increment);
        EXPECT_FLOAT_EQ(cam->orthographicSize, tc.expected);
    }
    // The wheel: one notch (0.1) away from the user zooms in.
    cam->orthographicSize = 4;
    script->AddEvent(3, InputEvent::ScrollBy(0.1f));
    eng.RunFrames(3);
    EXPECT_NEAR(cam->orthographicSize, 3.9f, 1e-5f);
}

// The limits here are 2 and 10, not those of CameraZoom. They are applied in a plain frame with no
// input at all, so a size set from elsewhere does not survive the next frame.
TEST_F(CameraInputTest, PinchZoomClampsEveryFrameEvenWithoutTouches) {
    auto* cam = MakeOrthoCamera(25);
    cam->gameObject()->AddComponent<ZoomInZoomOut>();
    eng.RunFrame(1.f / 60);
    EXPECT_EQ(cam->orthographicSize, 10.f);
    cam->orthographicSize = 0.5f;
    eng.RunFrame(1.f / 60);
    EXPECT_EQ(cam->orthographicSize, 2.f);
}

TEST_F(CameraInputTest, ScrollingWithoutABoundsMapPinsTheCameraAtTheOrigin) {
    auto* cam = MakeOrthoCamera(5, {3, 4});
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider2D>()->SetSize({100, 100});
    auto* scroll = cam->gameObject()->AddComponent<TouchCameraScroll>();
    // The tap is held for 10 frames, so the first 5 frames end while it is down and the next 10
    // run past its release. The ground collider reaches well beyond the view, which puts the tap
    // on it.
    Tap(3, {300, 700}, 10);
    eng.RunFrames(5);
    EXPECT_TRUE(scroll->clicked);
    EXPECT_EQ(cam->transform()->Position(), glm::vec3(0, 0, -10));
    eng.RunFrames(10);
    EXPECT_FALSE(scroll->clicked);
}

TEST_F(CameraInputTest, ADragKeepsTheGrabbedPointUnderTheFinger) {
    auto* cam = MakeOrthoCamera(5);
    auto* map = MakeMap({100, 100});
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<BoxCollider2D>()->SetSize({100, 100});
    cam->gameObject()->SetActive(false);
    auto* scroll = cam->gameObject()->AddComponent<TouchCameraScroll>();
    scroll->boundsMap = map;
    cam->gameObject()->SetActive(true);
    // Press at the centre, drag 108 pixels left (one world unit at 5 units per 960 half-height).
    script->AddEvent(3, InputEvent::Pointer(InputEvent::Type::PointerMove, 0, {540, 960}));
    script->AddEvent(3, InputEvent::Pointer(InputEvent::Type::PointerDown, 0, {540, 960}));
    // 192 pixels are one unit here, so moving the finger left by that much must shift the camera
    // right by 1. The move comes two frames after the press, leaving time for the grabbed point to
    // be taken first.
    script->AddEvent(5, InputEvent::Pointer(InputEvent::Type::PointerMove, 0, {540 - 192, 960}));
    eng.RunFrames(8);
    EXPECT_NEAR(cam->transform()->Position().x, 1.f, 1e-4f);
    glm::vec3 under = cam->ScreenToWorldPoint({540 - 192, 960, 0});
    // The remembered point is in world units, not pixels: after the drag, the world point below
    // the finger must still match it.
    EXPECT_NEAR(under.x, scroll->prevMousePos.x, 1e-4f);
}

class DetectorTest : public CameraInputTest {
protected:
    void SetUp() override {
        // The base set-up has to run as well, since it builds the input script and registers the
        // components that these tests add.
        CameraInputTest::SetUp();
        ComponentRegistry::Get().Register<TouchRecorder>("TouchRecorder");
        ComponentRegistry::Get().Register<ClickRecorder>("ClickRecorder");
    }
    // A box at depth z on the camera's axis with two listeners.
    void Stack(const std::string& name, float z) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, z});
        go->AddComponent<BoxCollider>();
        for (const char* suffix : {"/1", "/2"}) {
            auto* r = go->AddComponent<TouchRecorder>();
            r->calls = &calls;
            r->name = name + suffix;
        }
    }
    std::vector<Call> calls;
};

TEST_F(DetectorTest, ThreeStackedCollidersWithTwoListenersEachGiveSixCallsNearestFirst) {
    MakeOrthoCamera(5);
    // The boxes are created out of depth order, so the expected order can come only from distance
    // and not from creation.
    Stack("Far", 6);
    Stack("Near", 0);
    Stack("Middle", 3);
    GameObject::Create("Detector")->AddComponent<TouchDetector3D>();
    Tap(3, {540, 960}, 5);
    eng.RunFrames(10);
    std::vector<std::string> who;
    for (auto& c : calls) who.push_back(c.who);
    // The tap lasts 5 frames, yet each listener appears once; on one object the listeners are
    // called in the order they were added.
    EXPECT_EQ(who, (std::vector<std::string>{"Near/1", "Near/2", "Middle/1", "Middle/2", "Far/1", "Far/2"}));
    // The box is one unit deep around z = 0, so the ray coming from z = -10 meets it at -0.5.
    EXPECT_NEAR(calls.front().at.z, -0.5f, 1e-3f);  // the near face of the nearest box
}

TEST_F(DetectorTest, OnePressNotifiesOnceAndAPressOnTheLastPointIsRejected) {
    struct Case {
        const char* name;
        bool firstOnly;
        std::vector<std::pair<int64_t, glm::vec2>> presses;
        // Counts the presses that get through, not the calls; the check below multiplies it by the
        // number of boxes notified per press.
        size_t calls;
    };
    const Case cases[] = {
        {"held for 20 frames", false, {{3, {540, 960}}}, 1},
        {"a second press elsewhere", false, {{3, {540, 960}}, {30, {560, 960}}}, 2},
        {"a second press on the same point", false, {{3, {540, 960}}, {30, {540, 960}}}, 1},
        {"nearest only", true, {{3, {540, 960}}}, 1},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        calls.clear();
        MakeOrthoCamera(5);
        GameObject* box = GameObject::Create("Box");
        box->transform()->SetLocalScale({2, 2, 1});
        box->AddComponent<BoxCollider>();
        GameObject* behind = GameObject::Create("Behind");
        behind->transform()->SetPosition({0, 0, 4});
        behind->AddComponent<BoxCollider>();
        for (GameObject* go : {box, behind}) {
            auto* r = go->AddComponent<TouchRecorder>();
            r->calls = &calls;
            r->name = go->Name();
        }
        auto* detector = GameObject::Create("Detector")->AddComponent<TouchDetector3D>();
        detector->hitAllMode = !tc.firstOnly;
        detector->hitFirstMode = tc.firstOnly;
        // The engine's frame count runs on from case to case, so the presses are scheduled
        // relative to the current frame. With a hold of 20, a press at 3 is over before the one at
        // 30, and 70 frames cover both.
        int64_t base = static_cast<int64_t>(Time::FrameCount());
        for (auto& [frame, at] : tc.presses) Tap(base + frame, at, 20);
        eng.RunFrames(70);
        size_t perPress = tc.firstOnly ? 1 : 2;
        // With both boxes notified, two accepted presses give 2 × 2 = 4 calls, and a repeat on the
        // same point gives 1 × 2 = 2. In nearest-only mode the single press gives 1.
        EXPECT_EQ(calls.size(), tc.calls * perPress);
        // All objects of the case go, the detector included: the next case starts on the same
        // point again and expects that press to count.
        for (GameObject* go : {box, behind, detector->gameObject(), GameObject::Find("Main Camera")}) Object::Destroy(go);
        eng.RunFrame(1.f / 60);
    }
}

TEST_F(DetectorTest, AMouseOnlyPressDetectsNothingIn3D) {
    MakeOrthoCamera(5);
    Stack("Box", 0);
    GameObject::Create("Detector")->AddComponent<TouchDetector3D>();
    // Sends bare pointer events in place of Tap. They are enough to drag the scrolling camera, but
    // the 3D detector must not react to them, although a tap on this point would hit the box.
    script->AddEvent(3, InputEvent::Pointer(InputEvent::Type::PointerMove, 0, {540, 960}));
    script->AddEvent(3, InputEvent::Pointer(InputEvent::Type::PointerDown, 0, {540, 960}));
    eng.RunFrames(6);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DetectorTest, TheTwoDimensionalDetectorAsksOnlyTheFirstColliderAtThePoint) {
    std::vector<std::string> clicks;
    MakeOrthoCamera(5);
    for (const char* name : {"Lower", "Upper"}) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        go->AddComponent<ClickRecorder>()->calls = &clicks;
    }
    GameObject* bare = GameObject::Create("Bare");
    bare->transform()->SetPosition({2.5f, 0, 0});
    bare->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    auto* detector = GameObject::Create("Detector")->AddComponent<TouchDetector2D>();
    Tap(3, {540, 960}, 10);                       // both overlap here, at distance 0
    // 2.5 units are 480 pixels, so this lands on the centre of the bare box, which spans x from 2
    // to 3 and does not touch the two at the origin.
    Tap(20, {540 + 2.5f * 192, 960});             // a collider without a listener
    Tap(30, {100, 100});                          // nothing there
    eng.RunFrames(40);
    // One click for two overlapping boxes, and none from the other taps. Which of the two answered
    // is deliberately left open by checking the count alone.
    ASSERT_EQ(clicks.size(), 1u);
    // The point is updated even by a tap that hits nothing. Pixels are measured from the centre,
    // (540, 960), and divided by 192, giving about (-2.29, -4.48).
    EXPECT_EQ(detector->mousePos, glm::vec2(-(540 - 100) / 192.f, -(960 - 100) / 192.f));
}

}  // namespace
