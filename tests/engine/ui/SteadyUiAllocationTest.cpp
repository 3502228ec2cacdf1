// A steady UI frame makes no C++ heap allocation: layout and events over several canvases in their
// order, canvas groups, images and a long text, the overlay's painting and pointer ray casts.
#include "UiTestSupport.h"

#include "engine/render/UiPainter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"

#define ALLOCATION_COUNTER_REPLACES_ALLOCATORS
#include "../../AllocationCounter.h"

using namespace engine;
using ui_test::UiTest;

namespace {

class CountingTarget : public IUiTarget {
public:
    size_t vertices = 0;
    int calls = 0;
    void DrawUiTriangles(const Texture*, const UiVertex*, size_t count) override {
        vertices += count;
        ++calls;
    }
};

class SteadyUiAllocationTest : public UiTest {};

TEST_F(SteadyUiAllocationTest, LayoutPaintingAndRayCastsOfASteadyScreenAllocateNothing) {
    // Made in the reverse of their drawing order, so ordering has work to do.
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* bottom = MakeCanvas("Bottom", 0);
    Image* button = MakeImage(top->gameObject(), "Button", {0, -600}, {400, 160});
    button->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.8f);
    MakeImage(bottom->gameObject(), "Panel", {0, 0}, {900, 1400});
    auto* label = MakeRect(bottom->gameObject(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {900, 200})
                      ->gameObject()
                      ->AddComponent<Text>();
    label->SetText("A label long enough to live on the heap, laid out once");
    label->fontSize = 60;

    CountingTarget target;
    UiPainter painter(target, {1080, 1920});
    GameObject* hit = nullptr;
    auto frame = [&] {
        Frame();
        ui.Paint(painter);
        hit = ui.Raycast({540, 960 - 600});
    };
    for (int i = 0; i < 3; ++i) frame();  // glyphs, meshes and kept lists settle
    target = CountingTarget{};
    allocation_counter::Span counted;
    for (int i = 0; i < 10; ++i) frame();
    const long long newCalls = counted.NewCalls();
    // The counted frames drew and hit something: the count covers real work.
    EXPECT_GT(target.vertices, 0u);
    EXPECT_GT(target.calls, 0);
    EXPECT_EQ(hit, button->gameObject());
    EXPECT_EQ(newCalls, 0);
}

// A panel's label shown for the first time in play meets glyphs never drawn before: the atlas
// takes their table entries from the room it made with itself.
TEST(GlyphAtlasAllocationTest, GlyphsMetForTheFirstTimeTakeNothingFromTheHeap) {
    if (allocation_counter::UNDER_SANITIZER) GTEST_SKIP() << "the sanitizer replaces the allocator";
    std::shared_ptr<const Font> font = Font::Default();
    ASSERT_TRUE(font);
    GlyphAtlas atlas;
    // The font and the size used once, as a label laid out at the level's load does.
    atlas.Get(*font, font->GlyphIndex('0'), 40);
    allocation_counter::Span counted;
    int drawn = 0;
    for (uint32_t c = 'A'; c <= 'Z'; ++c) drawn += atlas.Get(*font, font->GlyphIndex(c), 40).width > 0;
    for (uint32_t c = 'a'; c <= 'z'; ++c) drawn += atlas.Get(*font, font->GlyphIndex(c), 40).width > 0;
    EXPECT_EQ(drawn, 52);
    EXPECT_EQ(counted.ThreadNewCalls(), 0);
}

}  // namespace
