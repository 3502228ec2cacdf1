// The UI driven by the engine's input system (a scripted source), as in headless runs.
#include "UiTestSupport.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"

#include <memory>

using namespace engine;
using ui_test::UiTest;

namespace {

// Runs the UI from scripted input events passed through the engine's InputSystem, with one button
// in the middle of the screen. Tests schedule events for numbered frames and then call RunTo() to
// play them.
class UiInputTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto owned = std::make_unique<ScriptedInputSource>();
        // Ownership moves to the InputSystem on the next line; this raw pointer stays usable for
        // adding events as long as that system lives.
        script = owned.get();
        input = std::make_unique<InputSystem>(std::move(owned));
        // Input first, so the UI reads this frame's pointer states.
        eng.RemoveSystem(&ui);
        eng.AddSystem(input.get());
        eng.AddSystem(&ui);
        // Without a pointer source of its own, the UI takes its pointers from the engine's input.
        ui.SetPointerSource(nullptr);
        Image* image = MakeImage(MakeCanvas()->gameObject(), "Play", {0, 0}, {300, 150});
        button = image->gameObject()->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
    }
    void TearDown() override {
        // The engine holds a plain pointer to the system, so it must be removed before the
        // fixture's members are destroyed.
        eng.RemoveSystem(input.get());
        UiTest::TearDown();
    }
    // Frames until `frame` has run, watching the finger-over-UI query on the way.
    void RunTo(uint64_t frame) {
        // The target is an absolute frame number, so a target already reached runs nothing, and
        // events must be scheduled after the last frame played.
        while (Time::FrameCount() < frame) {
            eng.RunFrame(1.f / 60);
            if (Input::TouchCount() > 0 && EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId)) ++fingerOverUi;
        }
    }
    std::unique_ptr<InputSystem> input;
    ScriptedInputSource* script = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    int fingerOverUi = 0;
};

TEST_F(UiInputTest, ATapThatReachesPointerAndTouchClicksOnce) {
    // The button covers x 390..690 and y 885..1035, so this tap hits its centre, while the later
    // one at (100, 100) misses and must leave the count at one.
    script->AddTap(3, {540, 960}, 2);
    RunTo(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(fingerOverUi, 0);
    script->AddTap(12, {100, 100});
    RunTo(16);
    EXPECT_EQ(clicks, 1);
}

// Counts enter and exit, like a press effect on a button.
class HoverCounter : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    int enters = 0, exits = 0;
    void OnPointerEnter(PointerEventData&) override { ++enters; }
    void OnPointerExit(PointerEventData&) override { ++exits; }
};

TEST_F(UiInputTest, ThePointerATapDragsAlongDoesNotHoverWhatWasTapped) {
    auto* hover = button->gameObject()->AddComponent<HoverCounter>();
    script->AddTap(3, {540, 960});
    // Runs well past the release, so a pointer left at the tapped spot would have had time to
    // enter the button again and raise the count to two.
    RunTo(12);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hover->enters, 1);
    EXPECT_EQ(hover->exits, 1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(UiInputTest, TheMouseHoversAndClicks) {
    using T = InputEvent::Type;
    script->AddEvent(2, InputEvent::Pointer(T::PointerMove, 0, {540, 960}));
    RunTo(3);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // Press and release fall on different frames at the same spot, over the same button, and make
    // one click.
    script->AddEvent(4, InputEvent::Pointer(T::PointerDown, 0, {540, 960}));
    script->AddEvent(6, InputEvent::Pointer(T::PointerUp, 0, {540, 960}));
    RunTo(8);
    EXPECT_EQ(clicks, 1);
    script->AddEvent(9, InputEvent::Pointer(T::PointerMove, 0, {5, 5}));
    RunTo(10);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

}  // namespace
