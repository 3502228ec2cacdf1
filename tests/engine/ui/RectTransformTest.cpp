/*
 * Checks where UI rectangles end up when anchors, pivots, offsets, scale, parents or the screen
 * size change. The tests build a canvas and its children with the fixture's helpers, run Frame()
 * so that layout takes place, and compare results in two spaces: screen pixels from ScreenRect()
 * and canvas units around the pivot from Rect(). Expected numbers rest on a 1080 × 1920 reference
 * area with y pointing up. Some checks read straight after a setter, without a frame between, and
 * so also require the setter to take effect at once.
 */
#include "UiTestSupport.h"

#include "engine/core/Transform.h"

#include <cmath>

using namespace engine;
using ui_test::UiTest;

namespace {

// The tolerance absorbs float rounding from scaling, and the non-fatal checks let one failing case
// report all four of its numbers.
void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

struct PlacementCase {
    const char* name;
    // The position is the pivot's offset from the anchors, and sizeDelta is added to the span
    // between them. In StretchWithMargins the span is 1080 × 1920, so a delta of -40 gives 1040 ×
    // 1880, and the centred pivot leaves 20 units on every side.
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UiRect expected;  // in canvas units from the canvas's lower-left corner
};

class RectPlacementTest : public UiTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectPlacementTest, LandsWhereAnchorsPivotAndOffsetsSay) {
    const PlacementCase& c = GetParam();
    // Half the reference size: every canvas unit is half a pixel.
    Screen::SetSize(540, 960);
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->gameObject(), c.name, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
    Frame();
    // Fatal, because the expected pixel values below are the canvas values multiplied by this 0.5.
    ASSERT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    UiRect e = c.expected;
    ExpectRect(rt->ScreenRect(), {e.x * 0.5f, e.y * 0.5f, e.width * 0.5f, e.height * 0.5f}, c.name);
    // Rect() stays in unscaled canvas units with the pivot as its origin. The Centre case
    // therefore gives {-100, -50, 200, 100} here, but {220, 455, 100, 50} on the screen.
    ExpectRect(rt->Rect(), {-c.pivot.x * e.width, -c.pivot.y * e.height, e.width, e.height}, c.name);
    // The world position of a UI object is its pivot in screen pixels.
    glm::vec3 pivotWorld = rt->transform()->Position();
    EXPECT_NEAR(pivotWorld.x, (e.x + c.pivot.x * e.width) * 0.5f, 0.01f) << c.name;
    EXPECT_NEAR(pivotWorld.y, (e.y + c.pivot.y * e.height) * 0.5f, 0.01f) << c.name;
}

// TopLeft shows how the numbers come about: the anchor is at (0, 1920), the offset (10, -20) puts
// the pivot at (10, 1900), and as the pivot is the top-left corner the lower edge lies 100 below,
// at 1800. The lambda makes the names part of the test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectPlacementTest,
    ::testing::Values(
        PlacementCase{"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        PlacementCase{"CentreMoved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -300}, {200, 100}, {540, 610, 200, 100}},
        PlacementCase{"TopLeft", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100}, {10, 1800, 200, 100}},
        PlacementCase{"StretchWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
        PlacementCase{"BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}, {0, 30, 1080, 120}},
        PlacementCase{"RightEdge", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {100, 200}, {970, 860, 100, 200}},
        PlacementCase{"LowerHalfStretch", {0, 0}, {1, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 1080, 960}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
    glm::vec2 screen;
    float match;
    float expected;
};

// A match of 0 takes the width ratio and 1 the height ratio. Halfway the blend is geometric, not
// linear: at 1080 × 2340 the ratios are 1 and 2340 / 1920 = 1.21875, which gives sqrt(1.21875),
// about 1.104, instead of 1.109.
TEST_F(UiTest, CanvasScalesFromTheReferenceByWidthHeightOrABlend) {
    const ScaleCase cases[] = {
        {{1080, 1920}, 0.f, 1.f},          {{540, 960}, 0.f, 0.5f},      {{1080, 2340}, 0.f, 1.f},
        {{1080, 2340}, 1.f, 1.21875f},     {{1080, 2340}, 0.5f, std::sqrt(1.21875f)},
        {{2160, 1920}, 0.f, 2.f},          {{2160, 1920}, 1.f, 1.f},
    };
    Canvas* canvas = MakeCanvas();
    for (const ScaleCase& c : cases) {
        // One canvas serves all the cases, so the scale must also be worked out anew when the
        // match or the screen changes between frames.
        canvas->matchWidthOrHeight = c.match;
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Frame();
        std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " match " + std::to_string(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-4f) << what;
        // The root canvas covers the screen exactly.
        ExpectRect(canvas->gameObject()->GetComponent<RectTransform>()->ScreenRect(), {0, 0, c.screen.x, c.screen.y}, what);
    }
}

// With expand set, the smaller of the two ratios is the scale. At 720 × 960 they are 0.667 and
// 0.5, so the scale is 0.5 and the canvas grows to 1440 × 1920 units, wider than the reference but
// never smaller.
TEST_F(UiTest, AnExpandingCanvasKeepsTheWholeReferenceAreaOnScreen) {
    const ScaleCase cases[] = {
        {{1080, 1920}, 0.f, 1.f},
        {{540, 960}, 0.f, 0.5f},
        {{540, 1170}, 0.f, 0.5f},    // taller: the width decides
        {{720, 960}, 0.f, 0.5f},     // wider: the height decides
        {{2160, 1920}, 1.f, 1.f},    // the blend is not used
    };
    Canvas* canvas = MakeCanvas();
    canvas->expand = true;
    for (const ScaleCase& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Frame();
        std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        EXPECT_NEAR(canvas->ScaleFactor(), c.expected, 1e-4f) << what;
        UiRect area = canvas->gameObject()->GetComponent<RectTransform>()->Rect();
        // The small slack keeps rounding in the division by the scale from failing an area that is
        // exactly the reference size.
        EXPECT_GE(area.width + 1e-3f, 1080.f) << what;
        EXPECT_GE(area.height + 1e-3f, 1920.f) << what;
    }
}

TEST_F(UiTest, AnchoredElementsFollowTheScreenWhenItChanges) {
    Canvas* canvas = MakeCanvas();
    // Stretched with a delta of -100, the panel keeps a margin of 50 on every side. The badge
    // hangs from the panel's top-right corner, 10 further in, so its left edge is at 1080 - 50 -
    // 10 - 80 = 940.
    RectTransform* panel = MakeRect(canvas->gameObject(), "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100});
    RectTransform* badge = MakeRect(panel->gameObject(), "Badge", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {80, 80});
    Frame();
    ExpectRect(badge->ScreenRect(), {1080 - 50 - 10 - 80, 1920 - 50 - 10 - 80, 80, 80}, "tall reference screen");
    Screen::SetSize(1080, 2340);  // a taller phone, width matched: 420 more units of height
    Frame();
    ExpectRect(badge->ScreenRect(), {1080 - 50 - 10 - 80, 2340 - 50 - 10 - 80, 80, 80}, "taller screen");
    EXPECT_EQ(badge->AnchoredPosition(), glm::vec2(-10, -10));
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    // Anchored to the canvas's lower-left corner at scale 1, the box has an anchored position
    // equal to its world position, so the two can be compared directly.
    RectTransform* rt = MakeRect(canvas->gameObject(), "Box", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    Frame();
    // A move tween works on world positions; the layout must keep what it did.
    rt->transform()->SetPosition({400, 700, 0});
    // Read before any frame runs: the anchored position must already follow the transform, or the
    // next layout would put the box back at (100, 100).
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(400, 700));
    Frame();
    EXPECT_EQ(glm::vec2(rt->transform()->Position()), glm::vec2(400, 700));
    rt->SetAnchoredPosition({10, 20});
    EXPECT_EQ(glm::vec2(rt->transform()->Position()), glm::vec2(10, 20));
}

// The parents are the left and right halves of the screen, with centres at x 270 and 810. Keeping
// the world position of 270 under the right half makes the anchored x 270 - 810 = -540. Going back
// without keeping it applies that -540 to the left centre, which gives -270.
TEST_F(UiTest, ReparentingKeepsTheWorldPositionWhenAskedAndTheAnchoredOneOtherwise) {
    Canvas* canvas = MakeCanvas();
    RectTransform* left = MakeRect(canvas->gameObject(), "Left", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* right = MakeRect(canvas->gameObject(), "Right", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* item = MakeRect(left->gameObject(), "Item", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Frame();
    ASSERT_EQ(glm::vec2(item->transform()->Position()), glm::vec2(270, 960));
    item->transform()->SetParent(right->transform(), true);
    Frame();
    EXPECT_EQ(glm::vec2(item->transform()->Position()), glm::vec2(270, 960));
    EXPECT_EQ(item->AnchoredPosition(), glm::vec2(-540, 0));
    item->transform()->SetParent(left->transform(), false);
    Frame();
    // Local position unchanged, so the anchored position is too: the item sits left of its new parent's centre.
    EXPECT_EQ(item->AnchoredPosition(), glm::vec2(-540, 0));
    EXPECT_EQ(glm::vec2(item->transform()->Position()), glm::vec2(-270, 960));
}

// The bar spans the bottom edge: 1080 - 200 = 880 wide and 40 high around (540, 100), so its
// corners are (100, 80) and (980, 120). OffsetMin is measured from the lower-left anchor and
// OffsetMax from the lower-right one, hence 980 - 1080 = -100.
TEST_F(UiTest, OffsetsAndSizeEditTheRectangleInPlace) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->gameObject(), "Bar", {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 100}, {-200, 40});
    Frame();
    EXPECT_EQ(rt->OffsetMin(), glm::vec2(100, 80));
    EXPECT_EQ(rt->OffsetMax(), glm::vec2(-100, 120));
    // Only the lower-left corner moves; the opposite corner stays at (980, 120), which leaves 930
    // × 60.
    rt->SetOffsetMin({50, 60});
    ExpectRect(rt->ScreenRect(), {50, 60, 1080 - 50 - 100, 60}, "after SetOffsetMin");
    // SetSize takes the full size, not a difference from the anchor span, and the pivot stays the
    // origin of Rect().
    rt->SetSize({300, 30});
    ExpectRect(rt->Rect(), {-150, -15, 300, 30}, "after SetSize");
}

TEST_F(UiTest, ScaledRectanglesCoverTheirScaledArea) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage(canvas->gameObject(), "Icon", {0, 0}, {100, 100});
    image->transform()->SetLocalScale({2, 2, 1});
    Frame();
    ExpectRect(image->rectTransform()->ScreenRect(), {440, 860, 200, 200}, "scaled x2");
    // A zero scale cannot be inverted, so no local point exists and the conversion has to report
    // failure.
    image->transform()->SetLocalScale({0, 0, 0});
    glm::vec2 local;
    EXPECT_FALSE(image->rectTransform()->ScreenToLocalPoint({540, 960}, local));
}

}  // namespace
