/*
 * Checks a camera's conversions between world, screen and viewport points on a 540 by 960 screen,
 * against pixels worked out beforehand or by converting there and back. Screen points carry the
 * distance along the view direction in z, and their y grows upward from the bottom left.
 * MakeCamera puts each camera on an object of its own, and the tests then change the projection,
 * rect or enabled state.
 */
#include "RenderTestSupport.h"

#include "engine/core/Coordinates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <glm/geometric.hpp>

using namespace engine;
using namespace render_test;

namespace {

class CameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
    }
    Camera* MakeCamera(const glm::vec3& position, const glm::vec3& euler = {0, 0, 0}, const std::string& tag = "MainCamera") {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag(tag);
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const std::string& what) {
    EXPECT_LT(glm::length(a - b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                             << ", " << b.y << ", " << b.z << ")";
}

TEST_F(CameraTest, CameraLookingForwardSeesXRightAndYUp) {
    Camera* cam = MakeCamera({0, 0, -10});
    // The screen is 0.5625 times as wide as it is high, so the view's half width is its half
    // height times that. In the last row the distance is 20, where the half width has doubled; the
    // same sideways offset covers only half of it, giving x = 270 - 135 = 135.
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    } cases[] = {
        {{0, 0, 0}, {270, 480, 10}},
        // Half the view height at distance 10 is 10 tan 30°.
        {{0, 10 * std::tan(glm::radians(30.f)), 0}, {270, 960, 10}},
        {{10 * std::tan(glm::radians(30.f)) * 0.5625f, 0, 0}, {540, 480, 10}},
        {{-10 * std::tan(glm::radians(30.f)) * 0.5625f, 0, 10}, {270 - 270 * 0.5f, 480, 20}},
    };
    for (const Case& c : cases) ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 0.05f, "world to screen");
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* cam = MakeCamera({1, 2, -10});
    cam->orthographic = true;
    cam->orthographicSize = 5;
    // Half the height is 5 and half the width 5 * 0.5625 = 2.8125 at any distance. World z 3 is 13
    // in front of the camera at -10, and that distance comes back as the screen z.
    ExpectNear(cam->WorldToScreenPoint({1 + 5 * 0.5625f, 2 + 5, 3}), {540, 960, 13}, 0.05f, "top right");
    ExpectNear(cam->WorldToScreenPoint({1 - 5 * 0.5625f, 2 - 5, 0}), {0, 0, 10}, 0.05f, "bottom left");
    ExpectNear(cam->ScreenToWorldPoint({270, 480, 4}), {1, 2, -6}, 1e-3f, "centre");
}

TEST_F(CameraTest, ScreenAndWorldConversionsRoundTrip) {
    struct Setup {
        bool orthographic;
        glm::vec3 position;
        glm::vec3 euler;
        glm::vec4 rect;
    } setups[] = {
        {false, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        {false, {3, 5, -7}, {20, -35, 10}, {0, 0, 1, 1}},
        {true, {-2, 1, -4}, {10, 45, 0}, {0, 0, 1, 1}},
        {false, {0, 2, -5}, {5, 0, 0}, {0.5f, 0.25f, 0.5f, 0.5f}},
    };
    // In the fourth setup the camera covers x 270 to 540 and y 240 to 720, so {0, 0, 1} lies
    // outside it; the conversions must hold there too.
    glm::vec3 screens[] = {{0, 0, 1}, {540, 960, 50}, {100, 800, 7.5f}, {270, 480, 0.5f}};
    for (const Setup& s : setups) {
        Camera* cam = MakeCamera(s.position, s.euler);
        cam->orthographic = s.orthographic;
        cam->rect = s.rect;
        for (const glm::vec3& screen : screens) {
            glm::vec3 world = cam->ScreenToWorldPoint(screen);
            ExpectNear(cam->WorldToScreenPoint(world), screen, 0.02f, "round trip");
            glm::vec3 viewport = cam->ScreenToViewportPoint(screen);
            ExpectNear(cam->ViewportToWorldPoint(viewport), world, 1e-3f, "viewport agrees with screen");
        }
        // The frame lets the destruction take effect before the next setup makes its camera.
        Object::Destroy(cam->gameObject());
        eng.RunFrame(1.f / 60);
    }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera({1, 4, -9}, {25, 15, 0});
        cam->orthographic = ortho;
        glm::vec3 target{2.5f, 0.5f, 3};
        glm::vec3 screen = cam->WorldToScreenPoint(target);
        Ray ray = cam->ScreenPointToRay(glm::vec2(screen));
        // The near plane is measured along the forward axis. Away from the view's centre, a
        // perspective ray starts farther than nearClipPlane from the camera's position, so a plain
        // distance would not match.
        EXPECT_NEAR(glm::dot(ray.origin - cam->transform()->Position(), cam->transform()->Forward()), cam->nearClipPlane, 1e-3f);
        // Projects the target onto the ray. The result is a distance only if the direction has
        // unit length, which is checked below.
        float along = glm::dot(target - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), target, 1e-2f, ortho ? "orthographic ray" : "perspective ray");
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        Object::Destroy(cam->gameObject());
        eng.RunFrame(1.f / 60);
    }
}

TEST_F(CameraTest, MainIsTheFirstTaggedEnabledCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* plain = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
    EXPECT_EQ(Camera::Main(), plain);  // no tagged camera: the first one
    Camera* tagged = MakeCamera({0, 0, 0});
    Camera* second = MakeCamera({0, 0, 0});
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), plain);
    // Enabled again, this camera regains precedence over the untagged one. second stays inactive
    // to the end, so plain is what remains once tagged is destroyed.
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), tagged);
    Object::Destroy(tagged->gameObject());
    eng.RunFrame(1.f / 60);
    EXPECT_EQ(Camera::Main(), plain);
}

TEST_F(CameraTest, ViewportRectPlacesTheCameraOnPartOfTheScreen) {
    Camera* cam = MakeCamera({0, 0, -10});
    cam->rect = {0.5f, 0, 0.5f, 1};
    // The aspect comes from the rect's own pixels, 270 by 960, and the centre of that area lies at
    // x = 270 + 135 = 405.
    EXPECT_FLOAT_EQ(cam->Aspect(), 270.f / 960.f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {405, 480, 10}, 0.05f, "centre of the right half");
}

}  // namespace
