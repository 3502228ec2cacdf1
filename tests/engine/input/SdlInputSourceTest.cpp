/*
 * Hands SDL events built by hand to SdlInputSource and reads the outcome through Input. The
 * helpers fill in an SDL_Event and pass it to HandleEvent, whose result says whether the source
 * took it. The next RunFrame lets InputSystem pick up what has gathered, so each test sends its
 * events first, runs a frame and then checks.
 */
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float DT = 1.f / 60.f;

class SdlInputSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<SdlInputSource>();
        sdl = owned.get();
        input.SetSource(std::move(owned));
        // The expected positions below are all worked out from this 800 by 600 pixel screen.
        input.SetScreenSize(800, 600);
        eng.AddSystem(&input);
    }
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the coordinates must go into the member that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        EXPECT_TRUE(sdl->HandleEvent(e));
    }
    // Returns the result instead of expecting true, since some tests send touches that must be
    // refused. SDL gives x and y as fractions of the window, from 0 to 1.
    bool Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return sdl->HandleEvent(e);
    }
    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        EXPECT_TRUE(sdl->HandleEvent(e));
    }
    Engine eng;
    InputSystem input;
    SdlInputSource* sdl = nullptr;
};

TEST_F(SdlInputSourceTest, MouseYCountsUpFromTheBottom) {
    // SDL counts y down from the top while Input counts up from the bottom: 600 - 50 = 550.
    // Further down, y 600 becomes 0.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    eng.RunFrame(DT);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(100, 550));
    // A mouse alone makes no touches.
    EXPECT_EQ(Input::TouchCount(), 0);
    Mouse(SDL_MOUSEMOTION, 300, 600);
    Mouse(SDL_MOUSEBUTTONUP, 300, 600);
    eng.RunFrame(DT);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(300, 0));
}

TEST_F(SdlInputSourceTest, HighDensityWindowScalesMouseToPixels) {
    // The window is 400 by 300 in SDL's units but 800 by 600 in pixels, so (100, 75) first doubles
    // to (200, 150) and is then flipped: 600 - 150 = 450.
    sdl->SetWindowSize(400, 300);
    Mouse(SDL_MOUSEMOTION, 100, 75);
    eng.RunFrame(DT);
    EXPECT_EQ(Input::MousePosition(), glm::vec2(200, 450));
}

TEST_F(SdlInputSourceTest, ButtonsMapToTheirIndexes) {
    // SDL numbers the middle button 2 and the right one 3, but Input wants right as 1 and middle
    // as 2. Subtracting one from SDL's number would swap them.
    Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_MIDDLE);
    eng.RunFrame(DT);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
}

TEST_F(SdlInputSourceTest, FingersGetSmallIdsThatAreReused) {
    // SDL's ids can be any number; each new finger gets the lowest free small one. The position is
    // 0.25 * 800 = 200 across and 600 - 0.25 * 600 = 450 up.
    EXPECT_TRUE(Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.25f));
    EXPECT_TRUE(Finger(SDL_FINGERDOWN, 9009, 0.5f, 0.5f));
    eng.RunFrame(DT);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(200, 450));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Finger(SDL_FINGERMOTION, 9009, 0.75f, 0.5f);
    Finger(SDL_FINGERUP, 7001, 0.25f, 0.25f);
    eng.RunFrame(DT);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // From 0.5 to 0.75 of the width is 0.25 * 800 = 200 pixels.
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, glm::vec2(200, 0));
    Finger(SDL_FINGERDOWN, 1234, 0.1f, 0.1f);
    eng.RunFrame(DT);
    ASSERT_EQ(Input::TouchCount(), 2);
    // Touches are not listed by id: the finger still held, id 1, comes first and the new one
    // follows it.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the freed id
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlInputSourceTest, TouchesMadeFromTheMouseAreDropped) {
    // SDL can make touch events out of mouse input. Taking them would report one click both as a
    // button and as a finger.
    EXPECT_FALSE(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    eng.RunFrame(DT);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlInputSourceTest, KeysByLowerCaseNameWithoutRepeats) {
    Key(SDL_KEYDOWN, SDLK_s);
    Key(SDL_KEYDOWN, SDLK_F1);
    Key(SDL_KEYDOWN, SDLK_LSHIFT);
    eng.RunFrame(DT);
    EXPECT_TRUE(Input::GetKeyDown("s"));
    EXPECT_TRUE(Input::GetKeyDown("f1"));
    EXPECT_TRUE(Input::GetKeyDown("left shift"));
    // A held key sends repeated key-down events, which must not count as new presses.
    Key(SDL_KEYDOWN, SDLK_s, true);
    eng.RunFrame(DT);
    EXPECT_FALSE(Input::GetKeyDown("s"));
    EXPECT_TRUE(Input::GetKey("s"));
    Key(SDL_KEYUP, SDLK_s);
    eng.RunFrame(DT);
    EXPECT_TRUE(Input::GetKeyUp("s"));
}

TEST_F(SdlInputSourceTest, WheelFeedsTheScrollAxis) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // One wheel step is worth 0.1 on the axis, so 2 steps give 0.2; a flipped wheel turns the
    // sign.
    e.wheel.y = 2;
    e.wheel.preciseY = 2.f;
    EXPECT_TRUE(sdl->HandleEvent(e));
    eng.RunFrame(DT);
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-6f);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    sdl->HandleEvent(e);
    eng.RunFrame(DT);
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), -0.2f, 1e-6f);
}

TEST_F(SdlInputSourceTest, FocusLossReleasesHeldInput) {
    Mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    Key(SDL_KEYDOWN, SDLK_SPACE);
    eng.RunFrame(DT);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(sdl->HandleEvent(e));
    eng.RunFrame(DT);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // The finger's late release is for a touch that no longer exists.
    EXPECT_FALSE(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
}

// A false result tells the caller that the event is not input and is left for it to handle.
TEST_F(SdlInputSourceTest, OtherEventsAreNotInput) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    EXPECT_FALSE(sdl->HandleEvent(e));
}

}  // namespace
