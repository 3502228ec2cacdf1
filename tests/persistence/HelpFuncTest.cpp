/*
 * Checks whether HelpFunc reports the pointer as being over the UI, using scripted touches and
 * mouse moves on a screen with one centred panel. The script feeds the input system, frames are
 * run up to the scripted moment, and the answer is read either by a probe component during its
 * Update or by the test after the frame. Screen size is global state, so the fixture saves and
 * restores it. A last test leaves out the UI system altogether.
 */
#include "persistence/utility/HelpFunc.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace engine;
using Framework::Utility::HelpFunc;

namespace {

// What a touch reader sees in its Update on the frame a press goes down.
class PressProbe : public Component {
public:
    void Update() override {
        if (Input::GetMouseButtonDown(0)) overUi = HelpFunc::IsPointerOverUIObject();
    }
    // Empty until a press has been seen, which keeps "no press arrived" apart from "the press was
    // not over the UI".
    std::optional<bool> overUi;
};

class HelpFuncTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents();
        savedScreen = {Screen::Width(), Screen::Height()};
        Screen::SetSize(1080, 1920);
        SceneManager::CreateScene("Test");
        auto owned = std::make_unique<ScriptedInputSource>();
        // The plain pointer is taken before ownership moves to the input system, so tests can
        // still add events to the script.
        script = owned.get();
        input.SetSource(std::move(owned));
        eng.AddSystem(&input);
        eng.AddSystem(&ui);
        // A 200 x 200 panel in the middle of the screen, reading the real input.
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* panel = GameObject::Create("Panel");
        panel->transform()->SetParent(canvas->transform(), false);
        RectTransform* rect = EnsureRectTransform(panel);
        // Anchors and pivot all sit in the centre, so on a 1080 x 1920 screen the panel spans x
        // 440 to 640 and y 860 to 1060.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({200, 200});
        rect->SetAnchoredPosition({0, 0});
        panel->AddComponent<Image>();
        probe = GameObject::Create("Probe")->AddComponent<PressProbe>();
    }
    void TearDown() override { Screen::SetSize(savedScreen.x, savedScreen.y); }

    Engine eng;
    InputSystem input;
    UiSystem ui;
    ScriptedInputSource* script = nullptr;
    PressProbe* probe = nullptr;
    glm::ivec2 savedScreen{540, 960};
};

constexpr glm::vec2 ON_PANEL{540, 960};
constexpr glm::vec2 OFF_PANEL{100, 100};

}  // namespace

TEST_F(HelpFuncTest, ATapIsOverTheUiWhenItsFingerIsOnAnElement) {
    struct Case {
        glm::vec2 at;
        bool over;
    };
    // (600, 1020) is off centre but inside the panel, while (645, 960) is 5 past its right edge.
    const Case cases[] = {{ON_PANEL, true}, {OFF_PANEL, false}, {{600, 1020}, true}, {{645, 960}, false}};
    // Taps go down on frames 2, 5, 8 and 11. The gap lets each finger lift before the next press,
    // and the loop stops on the very frame of the press.
    int64_t frame = 2;
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.at.x << ", " << tc.at.y);
        probe->overUi.reset();
        script->AddTap(frame, tc.at);
        while (Time::FrameCount() < uint64_t(frame)) eng.RunFrame(1.f / 60);
        ASSERT_TRUE(probe->overUi.has_value());
        EXPECT_EQ(*probe->overUi, tc.over);
        frame += 3;
    }
    // Once the finger is up, nothing is over the UI any more.
    eng.RunFrames(3, 1.f / 60);
    EXPECT_FALSE(HelpFunc::IsPointerOverUIObject());
}

TEST_F(HelpFuncTest, OnlyTheFirstTouchCounts) {
    // Finger 0 held off the panel; finger 1 comes down on it.
    script->AddTap(2, OFF_PANEL, 5);
    script->AddTap(4, ON_PANEL, 1);
    eng.RunFrames(4, 1.f / 60);
    ASSERT_EQ(Input::TouchCount(), 2);
    // Confirms that the second finger really is on the panel, so the false below comes from
    // looking at the first touch only.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(Input::GetTouch(1).fingerId));
    EXPECT_FALSE(HelpFunc::IsPointerOverUIObject());
}

TEST_F(HelpFuncTest, AMouseOverAnElementIsOverTheUiWithoutATouch) {
    // A move without a press creates no touch, so the answer has to come from the mouse position.
    script->AddEvent(2, InputEvent::Pointer(InputEvent::Type::PointerMove, 0, ON_PANEL));
    script->AddEvent(3, InputEvent::Pointer(InputEvent::Type::PointerMove, 0, OFF_PANEL));
    eng.RunFrames(2, 1.f / 60);
    ASSERT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(HelpFunc::IsPointerOverUIObject());
    eng.RunFrame(1.f / 60);
    EXPECT_FALSE(HelpFunc::IsPointerOverUIObject());
}

TEST(HelpFuncWithoutUiTest, NoUiSystemMeansNothingIsOverTheUi) {
    Engine eng;
    InputSystem input;
    auto owned = std::make_unique<ScriptedInputSource>();
    owned->AddTap(1, ON_PANEL);
    input.SetSource(std::move(owned));
    eng.AddSystem(&input);
    eng.RunFrame(1.f / 60);
    // A touch does exist, so the false result is due to the absent UI system and not to absent
    // input.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_FALSE(HelpFunc::IsPointerOverUIObject());
}
