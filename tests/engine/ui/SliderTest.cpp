/*
 * Checks how a slider limits its value, reports changes, sizes its fill and follows the pointer.
 * The fixture builds one slider whose fill covers it entirely and records the notified values in a
 * list, so the tests can check both the value and the number of notifications. Pointer tests feed
 * mouse states through Frame(), while the others call the slider directly.
 */
#include "UiTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"

using namespace engine;
using ui_test::UiTest;

namespace {

class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas();
        // An 800 × 60 slider centred on the screen: x 140..940, y 930..990.
        Image* back = MakeImage(canvas->gameObject(), "Slider", {0, 0}, {800, 60});
        slider = back->gameObject()->AddComponent<Slider>();
        // Both the area and the fill stretch over the whole parent with no margin, so the fill's
        // width on screen is simply the value times 800.
        RectTransform* area = MakeRect(back->gameObject(), "Fill Area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        fill = MakeRect(area->gameObject(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        fill->gameObject()->AddComponent<Image>();
        slider->fillRect = fill;
        slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
        // Lays the slider out before a test presses at fixed screen positions.
        Frame();
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, ValuesStayInRangeAndNotifyOnlyOnChange) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2.f, 1.f},    {0, 1, false, -1.f, 0.f},
        {0, 10, true, 3.4f, 3.f},    {0, 10, true, 3.6f, 4.f},   {5, 15, false, 0.f, 5.f},
    };
    for (const Case& c : cases) {
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        // A silent start at the minimum gives every case a known value within its own limits,
        // whatever the case before it left behind.
        slider->SetValueWithoutNotify(c.min);
        changes.clear();
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected) << c.set;
        // A value that clamps to the minimum changes nothing: -1 in the range 0..1 becomes 0,
        // where the slider already is, so no notification is due.
        EXPECT_EQ(changes.size(), c.expected == c.min ? 0u : 1u) << c.set;
        slider->SetValue(c.set);  // the same value again: no notification
        EXPECT_EQ(changes.size(), c.expected == c.min ? 0u : 1u) << c.set;
    }
    // The last case left the range 5..15 and the value 5, and a NaN must not replace it.
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->Value(), 5.f);
}

TEST_F(SliderTest, FillStretchesToTheValueInEachDirection) {
    struct Case {
        SliderDirection direction;
        glm::vec2 anchorMin, anchorMax;
    };
    const Case cases[] = {
        {SliderDirection::LeftToRight, {0, 0}, {0.3f, 1}},
        {SliderDirection::RightToLeft, {0.7f, 0}, {1, 1}},
        {SliderDirection::BottomToTop, {0, 0}, {1, 0.3f}},
        {SliderDirection::TopToBottom, {0, 0.7f}, {1, 1}},
    };
    for (const Case& c : cases) {
        slider->direction = c.direction;
        slider->SetValue(0.3f);
        // From the second case on the value is already 0.3 and SetValue changes nothing, so the
        // new direction needs this explicit call to reach the fill's anchors.
        slider->UpdateVisuals();
        EXPECT_NEAR(fill->AnchorMin().x, c.anchorMin.x, 1e-5f);
        EXPECT_NEAR(fill->AnchorMin().y, c.anchorMin.y, 1e-5f);
        EXPECT_NEAR(fill->AnchorMax().x, c.anchorMax.x, 1e-5f);
        EXPECT_NEAR(fill->AnchorMax().y, c.anchorMax.y, 1e-5f);
    }
    slider->direction = SliderDirection::LeftToRight;
    slider->SetValue(0.5f);
    // Half of the 800 pixels, read without a frame: SetValue itself has moved the anchors.
    EXPECT_NEAR(fill->ScreenRect().width, 400.f, 0.01f);
    // A Filled fill image shows the value by its fill amount and keeps its whole rectangle.
    Image* image = fill->gameObject()->GetComponent<Image>();
    image->type = ImageType::Filled;
    slider->SetValue(0.8f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.8f);
    EXPECT_EQ(fill->AnchorMax(), glm::vec2(1, 1));
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueFromThePointer) {
    // The slider starts at x 140, so (340 - 140) / 800 = 0.25. Three pixels further on it is 203 /
    // 800 = 0.25375.
    Frame({Mouse({340, 960}, true)});  // a quarter of the way along
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    Frame({Mouse({343, 960})});  // follows at once, no drag threshold
    EXPECT_NEAR(slider->Value(), 0.25375f, 1e-4f);
    Frame({Mouse({2000, 500})});  // dragged past the end (and off the slider): clamps
    EXPECT_FLOAT_EQ(slider->Value(), 1.f);
    // The release ends the drag; otherwise the move to the middle below would set 0.5.
    Frame({Mouse({2000, 500}, false, true)});
    Frame({Mouse({540, 960})});  // hovering only
    EXPECT_FLOAT_EQ(slider->Value(), 1.f);
    slider->interactable = false;
    Frame({Mouse({540, 960}, true)});
    EXPECT_FLOAT_EQ(slider->Value(), 1.f);
    // The press, the small move and the clamped drag notify once each; hovering and the press on
    // the disabled slider add nothing.
    EXPECT_EQ(changes.size(), 3u);
}

}  // namespace
