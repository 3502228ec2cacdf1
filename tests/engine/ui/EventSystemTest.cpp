/*
 * Feeds made-up mouse and finger input through whole engine frames and checks which object the
 * event system picks and which pointer events it sends there. Each test builds its elements on the
 * canvas made in SetUp, then steps frames with the pointer at screen positions. Results come back
 * through the clicks list, filled by button listeners, through the journal components, and through
 * button tints. The journal is static and shared by its components, so the fixture empties it
 * before each test.
 */
#include "UiTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui_test::UiTest;

namespace {

// Writes every pointer call it gets into a shared journal, as "<name>.<event>".
class PointerJournal : public Component,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler {
public:
    // A static inside the function gives all PointerJournal components one list, so the order of
    // events across different objects can be compared.
    static std::vector<std::string>& Entries() {
        static std::vector<std::string> entries;
        return entries;
    }
    void OnPointerEnter(PointerEventData&) override { Log("enter"); }
    void OnPointerExit(PointerEventData&) override { Log("exit"); }
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }

private:
    // Child's enter event becomes "Child.enter"; the object's name tells the writers apart.
    void Log(const char* what) { Entries().push_back(gameObject()->Name() + "." + what); }
};

// Only hears enter and exit, like a press effect beside a button.
class HoverJournal : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    int enters = 0, exits = 0;
    void OnPointerEnter(PointerEventData&) override { ++enters; }
    void OnPointerExit(PointerEventData&) override { ++exits; }
};

class EventTest : public UiTest {
protected:
    // The entries outlive a test because they are static; without the clear, a test would see
    // those of the test before it.
    void SetUp() override {
        UiTest::SetUp();
        PointerJournal::Entries().clear();
        canvas = MakeCanvas();
    }
    // Positions count from the canvas centre, which is (540, 960) on the screen, so a button at
    // {0, 0} is hit there.
    Button* MakeButton(const std::string& name, glm::vec2 position, glm::vec2 size = {200, 100}) {
        Image* image = MakeImage(canvas->gameObject(), name, position, size);
        auto* button = image->gameObject()->AddComponent<Button>();
        // The name is captured by value, since the listener runs long after the reference
        // parameter has gone.
        button->onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }
    const std::vector<std::string>& Journal() const { return PointerJournal::Entries(); }
    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(EventTest, PressAndReleaseOnAButtonClicksItOnce) {
    Button* button = MakeButton("Play", {0, 0});
    Click({540, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    // Release outside the button: no click.
    Frame({Mouse({540, 960}, true)});
    // The press landed on the button but the release is off it, and a click needs both on the same
    // object.
    Frame({Mouse({10, 10}, false, true)});
    EXPECT_EQ(clicks.size(), 1u);
    // Press outside, release on it: no click either.
    Frame({Mouse({10, 10}, true)});
    Frame({Mouse({540, 960}, false, true)});
    EXPECT_EQ(clicks.size(), 1u);
    (void)button;
}

TEST_F(EventTest, RemovedListenersAndNonInteractableButtonsHearNothing) {
    Button* button = MakeButton("Play", {0, 0});
    int extra = 0;
    auto handle = button->onClick.Add([&] { ++extra; });
    Click({540, 960});
    // The handle takes away this one listener. The one added by MakeButton stays, so the second
    // click still raises clicks to 2 while extra stays at 1.
    button->onClick.Remove(handle);
    Click({540, 960});
    EXPECT_EQ(extra, 1);
    EXPECT_EQ(clicks.size(), 2u);

    button->interactable = false;
    Click({540, 960});
    EXPECT_EQ(clicks.size(), 2u);
    button->interactable = true;
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;  // a locked panel locks its buttons
    Click({540, 960});
    EXPECT_EQ(clicks.size(), 2u);
    // Opening the group again brings the click back without touching the button, so the lock lives
    // in the group and not in the button's own flag.
    group->interactable = true;
    Click({540, 960});
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(EventTest, TheTopmostElementTakesTheClick) {
    MakeButton("Back", {0, 0}, {400, 400});
    Button* front = MakeButton("Front", {0, 0}, {100, 100});
    // Both buttons cover the centre; Front was created later, is therefore drawn later, and wins.
    Click({540, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"Front"});
    // Sibling order decides: the back button drawn last is on top.
    front->transform()->SetSiblingIndex(0);
    Click({540, 960});
    EXPECT_EQ(clicks.back(), "Back");
    // A canvas with a higher sorting order is above, whatever was created first.
    Canvas* overlay = MakeCanvas("Overlay", 5);
    Image* cover = MakeImage(overlay->gameObject(), "Cover", {0, 0}, {1080, 1920});
    // The cover fills the screen and has no click handler. It still stops the click from reaching
    // the buttons below, so the count stays at 2.
    Click({540, 960});
    EXPECT_EQ(clicks.size(), 2u);
    // Not a raycast target, or in a group that does not block: the click goes through.
    cover->raycastTarget = false;
    Click({540, 960});
    EXPECT_EQ(clicks.size(), 3u);
    cover->raycastTarget = true;
    overlay->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Click({540, 960});
    EXPECT_EQ(clicks.size(), 4u);
    // Blocking is switched on again along with the lower order, so this click gets through by
    // sorting order alone.
    overlay->sortingOrder = -1;
    overlay->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts = true;
    Click({540, 960});
    EXPECT_EQ(clicks.size(), 5u);
}

TEST_F(EventTest, ClicksOnALabelReachTheButtonAbove) {
    MakeButton("Play", {0, 0});
    auto* label = MakeRect(GameObject::Find("Play"), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label->gameObject()->AddComponent<Text>()->SetText("Play");
    // The label lies on top and is hit first, but it has no click handler, so the click goes up to
    // its parent, the button.
    Click({540, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(EventTest, InactiveDisabledAndCollapsedElementsAreNotHit) {
    Button* button = MakeButton("Play", {0, 0});
    // A way to make the button impossible to hit, with the step that takes it back; what names the
    // case in a failure.
    struct Step {
        const char* what;
        std::function<void()> change, undo;
    };
    GameObject* go = button->gameObject();
    Image* image = go->GetComponent<Image>();
    const Step steps[] = {
        {"inactive", [&] { go->SetActive(false); }, [&] { go->SetActive(true); }},
        {"image disabled", [&] { image->SetEnabled(false); }, [&] { image->SetEnabled(true); }},
        {"scaled to zero", [&] { go->transform()->SetLocalScale({0, 0, 0}); }, [&] { go->transform()->SetLocalScale({1, 1, 1}); }},
        {"canvas off", [&] { canvas->SetEnabled(false); }, [&] { canvas->SetEnabled(true); }},
    };
    for (const Step& s : steps) {
        s.change();
        Click({540, 960});
        EXPECT_TRUE(clicks.empty()) << s.what;
        s.undo();
        // A click that works again after the undo shows that the change, and nothing left over
        // from an earlier step, had stopped the first one.
        Click({540, 960});
        EXPECT_EQ(clicks.size(), 1u) << s.what << " undone";
        // Each step expects an empty list to begin with.
        clicks.clear();
    }
}

TEST_F(EventTest, MouseHoverEntersAndLeavesTheObjectAndItsParents) {
    Image* panel = MakeImage(canvas->gameObject(), "Panel", {0, 0}, {600, 600});
    panel->gameObject()->AddComponent<PointerJournal>();
    Image* child = MakeImage(panel->gameObject(), "Child", {0, 0}, {100, 100});
    child->gameObject()->AddComponent<PointerJournal>();
    // The panel spans 240 to 840 across and 660 to 1260 down the screen, so this point is outside
    // it.
    Frame({Mouse({100, 100})});
    EXPECT_TRUE(Journal().empty());
    Frame({Mouse({540, 960})});
    // Entering goes from the innermost object outwards, and the parent counts as entered although
    // the child is the one hit.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Child.enter", "Panel.enter"}));
    // x = 740 is inside the panel, which ends at 840, but outside the child, which ends at 590.
    // Only the child is left, and the panel gets no second enter.
    Frame({Mouse({540 + 200, 960})});  // still on the panel, off the child
    EXPECT_EQ(Journal().back(), "Child.exit");
    EXPECT_EQ(Journal().size(), 3u);
    Frame({Mouse({10, 10})});
    EXPECT_EQ(Journal().back(), "Panel.exit");
    EXPECT_EQ(Journal().size(), 4u);
}

TEST_F(EventTest, MousePressUpAndClickGoToThePressedObject) {
    Image* panel = MakeImage(canvas->gameObject(), "Panel", {0, 0}, {600, 600});
    panel->gameObject()->AddComponent<PointerJournal>();
    // A hover frame first, so that the enter is logged ahead of the press.
    Frame({Mouse({540, 960})});
    Click({540, 960});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Panel.enter", "Panel.down", "Panel.up", "Panel.click"}));
}

TEST_F(EventTest, ATouchEntersAtThePressAndLeavesAtTheRelease) {
    Button* button = MakeButton("Play", {0, 0});
    auto* hover = button->gameObject()->AddComponent<HoverJournal>();
    // The first number is the finger's id, by which IsPointerOverGameObject is asked below; a
    // press brings the enter in the same frame because a finger has no hover before it.
    Frame({Finger(3, {540, 960}, true)});
    EXPECT_EQ(hover->enters, 1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(3));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(4));
    // A small move within the button is neither a new enter nor an exit.
    Frame({Finger(3, {545, 962})});
    EXPECT_EQ(hover->enters, 1);
    EXPECT_EQ(hover->exits, 0);
    // The release ends the touch: the button gets its click and its exit in this frame, and id 3
    // is over nothing afterwards.
    Frame({Finger(3, {545, 962}, false, true)});
    EXPECT_EQ(hover->exits, 1);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
    // A finger that leaves the button while held exits it and does not click.
    Frame({Finger(1, {540, 960}, true)});
    Frame({Finger(1, {10, 10})});
    // One exit from the release of finger 3 and one from finger 1 sliding off.
    EXPECT_EQ(hover->exits, 2);
    Frame({Finger(1, {10, 10}, false, true)});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventTest, TwoFingersAreTrackedApartAndALostTouchNeverClicks) {
    MakeButton("Left", {-300, 0});
    MakeButton("Right", {300, 0});
    // The buttons sit 300 to either side of the centre, at x = 540 - 300 = 240 and 540 + 300 =
    // 840.
    Frame({Finger(0, {240, 960}, true), Finger(1, {840, 960}, true)});
    // Finger 0 is released while finger 1 stays down, so only Left may click.
    Frame({Finger(0, {240, 960}, false, true), Finger(1, {840, 960})});
    EXPECT_EQ(clicks, std::vector<std::string>{"Left"});
    // Finger 1 vanishes without a release (the system took it away): released, no click.
    Frame({});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
    // A cancelled touch is let go without a click too.
    Frame({Finger(2, {840, 960}, true)});
    // Spelled out field by field because this is the cancelled touch: it ends over the button just
    // like a normal release, yet must not click.
    Frame({PointerInput{2, true, {840, 960}, false, true, true}});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventTest, PointerOverUiFollowsTheMouse) {
    MakeImage(canvas->gameObject(), "Panel", {0, 0}, {200, 200});
    Frame({Mouse({540, 960})});
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Frame({Mouse({5, 5})});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(EventTest, AClickThatDestroysTheButtonEndsCleanly) {
    Button* button = MakeButton("Close", {0, 0});
    auto* hover = button->gameObject()->AddComponent<HoverJournal>();
    // This listener destroys the button while its own click is being handled. The listener from
    // MakeButton was added earlier, so the click is still counted.
    button->onClick.Add([button] { Object::Destroy(button->gameObject()); });
    Frame({Mouse({540, 960})});
    Click({540, 960});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(IsAlive(button));
    // The pointer rests where the button was and then moves off. A hover or press record still
    // pointing at the destroyed object would be used in these two frames.
    Frame({Mouse({540, 960})});
    Frame({Mouse({10, 10})});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    (void)hover;
}

TEST_F(EventTest, ButtonTintShowsPressedAndDisabledWithoutTouchingTheColour) {
    Button* button = MakeButton("Play", {0, 0});
    // With no fade, each tint is complete in the frame that causes it and can be compared exactly.
    button->fadeDuration = 0;
    Image* image = button->gameObject()->GetComponent<Image>();
    // A colour other than white, so the last check can tell the tint and the image's own colour
    // apart.
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    Frame({Mouse({540, 960})});
    EXPECT_EQ(image->Tint(), button->highlightedColor);
    Frame({Mouse({540, 960}, true)});
    EXPECT_EQ(button->CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(image->Tint(), button->pressedColor);
    // Released while still over the button, so it returns to the highlighted tint and not to the
    // normal one.
    Frame({Mouse({540, 960}, false, true)});
    EXPECT_EQ(image->Tint(), button->highlightedColor);
    button->interactable = false;
    Frame({Mouse({540, 960})});
    EXPECT_EQ(image->Tint(), button->disabledColor);
    EXPECT_EQ(image->GetColor(), Color(0.2f, 0.4f, 0.6f, 1));
}

TEST_F(EventTest, TintFadesOverRealTime) {
    Button* button = MakeButton("Play", {0, 0});
    button->fadeDuration = 0.1f;
    Image* image = button->gameObject()->GetComponent<Image>();
    // One frame is too short for the 0.1 s fade, so the red must lie strictly between the pressed
    // value and 1.
    Frame({Mouse({540, 960}, true)});
    Color halfway = image->Tint();
    EXPECT_GT(halfway.r, button->pressedColor.r);
    EXPECT_LT(halfway.r, 1.f);
    // The pressed flag marks only the frame of the press. These frames carry neither flag, which
    // keeps the button held until the fade has ended.
    for (int i = 0; i < 10; ++i) Frame({Mouse({540, 960})});
    EXPECT_EQ(image->Tint(), button->pressedColor);
}

}  // namespace
