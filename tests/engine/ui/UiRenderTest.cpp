// Off-screen pictures of UI: panels, texts and fills must appear where their rectangles say.
#include "UiTestSupport.h"

#include "engine/data/Resources.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"

#include <filesystem>

using namespace engine;
using ui_test::UiTest;

namespace {

constexpr int WIDTH = 270;
constexpr int HEIGHT = 480;  // a quarter of the reference: one pixel is four canvas units

float Distance(const Color& a, const Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class UiRenderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::string error;
        renderer = OffscreenRenderer::Create(WIDTH, HEIGHT, error);
        ASSERT_TRUE(renderer) << error;
        Screen::SetSize(WIDTH, HEIGHT);
    }
    void TearDown() override {
        renderer.reset();
        UiTest::TearDown();
    }
    PixelBuffer Render(const std::string& pngName) {
        PixelBuffer frame = renderer->RenderFrame(eng);
        ScreenCapture::WritePng((std::filesystem::temp_directory_path() / pngName).string(), frame);
        return frame;
    }
    // Pixel at a screen point given from the bottom-left, as UI positions are.
    static Color At(const PixelBuffer& frame, float x, float y) {
        return frame.At(static_cast<int>(x), frame.height - 1 - static_cast<int>(y));
    }
    Texture* Sprite(const std::string& name) { return Resources::LoadAsset<Texture>("UI/" + name); }
    std::unique_ptr<OffscreenRenderer> renderer;
};

TEST_F(UiRenderTest, PanelTextAndHalfFilledBarAppearWhereTheirRectanglesSay) {
    Canvas* canvas = MakeCanvas();
    const Color panelColor{0.15f, 0.45f, 0.85f, 1}, trackColor{0.1f, 0.1f, 0.1f, 1}, fillColor{0.2f, 0.9f, 0.3f, 1};
    // Panel: 800 × 1000 units centred, so pixels 35..235 × 115..365.
    Image* panel = MakeImage(canvas->gameObject(), "Panel", {0, 0}, {800, 1000});
    panel->SetSprite(Sprite("RoundedPanel"));
    panel->type = ImageType::Sliced;
    panel->SetColor(panelColor);
    // Title: a 720 × 200 rectangle 50 units below the panel's top (pixels 45..225 × 302.5..352.5).
    RectTransform* titleRect = MakeRect(panel->gameObject(), "Title", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50}, {720, 200});
    Text* title = titleRect->gameObject()->AddComponent<Text>();
    title->SetText("Level 3");
    title->fontSize = 120;
    title->alignment = TextAnchor::MiddleCenter;
    title->SetColor(Color::White());
    // Bar: a 640 × 80 track (pixels 55..215 × 205..225) with a fill image half filled from the left.
    Image* track = MakeImage(panel->gameObject(), "Track", {0, -100}, {640, 80});
    track->SetSprite(Sprite("RoundedPanel"));
    track->type = ImageType::Sliced;
    track->SetColor(trackColor);
    RectTransform* fillRect = MakeRect(track->gameObject(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image* fill = fillRect->gameObject()->AddComponent<Image>();
    fill->SetSprite(Sprite("RoundedPanel"));
    fill->type = ImageType::Filled;
    fill->SetFillAmount(0.5f);
    fill->SetColor(fillColor);

    PixelBuffer frame = Render("blastback_ui_panel.png");
    ASSERT_FALSE(frame.Empty());
    Color background = At(frame, 5, 5);
    // The panel fills its rectangle, except for its rounded corners.
    EXPECT_LT(Distance(At(frame, 60, 150), panelColor), 2.f / 255);
    EXPECT_LT(Distance(At(frame, 230, 360), panelColor), 2.f / 255);
    EXPECT_LT(Distance(At(frame, 35.5f, 364.5f), background), 2.f / 255) << "rounded corner";
    EXPECT_LT(Distance(At(frame, 33, 240), background), 2.f / 255) << "left of the panel";
    // The bar: filled on its left half, the track on its right half.
    EXPECT_LT(Distance(At(frame, 100, 215), fillColor), 2.f / 255);
    EXPECT_LT(Distance(At(frame, 133, 215), fillColor), 2.f / 255);
    EXPECT_LT(Distance(At(frame, 137, 215), trackColor), 2.f / 255);
    EXPECT_LT(Distance(At(frame, 200, 215), trackColor), 2.f / 255);
    EXPECT_LT(Distance(At(frame, 100, 203), panelColor), 2.f / 255) << "below the bar";
    // The title's white pixels sit inside its rectangle, centred.
    int minX = WIDTH, maxX = -1, minY = HEIGHT, maxY = -1, white = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            Color c = frame.At(x, y);
            if (c.r < 0.9f || c.g < 0.9f || c.b < 0.9f) continue;
            ++white;
            int up = HEIGHT - 1 - y;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, up), maxY = std::max(maxY, up);
        }
    ASSERT_GT(white, 100);
    EXPECT_GE(minX, 45);
    EXPECT_LE(maxX, 225);
    EXPECT_GE(minY, 302);
    EXPECT_LE(maxY, 353);
    EXPECT_NEAR((minX + maxX) / 2.f, 135.f, 3.f);
    EXPECT_NEAR((minY + maxY) / 2.f, 327.5f, 4.f);
    EXPECT_GT(maxX - minX, 60);  // "Level 3" at 30 pixels is wide
}

TEST_F(UiRenderTest, CanvasGroupAlphaAndRadialFillShowInThePicture) {
    Canvas* canvas = MakeCanvas();
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    // A white disc, filled a quarter clockwise from the top: its upper-right quadrant.
    Image* disc = MakeImage(canvas->gameObject(), "Disc", {0, 0}, {600, 600});
    disc->SetSprite(Sprite("Circle"));
    disc->type = ImageType::Filled;
    disc->fillMethod = FillMethod::Radial360;
    disc->fillOrigin = 2;
    disc->SetFillAmount(0.25f);
    PixelBuffer frame = Render("blastback_ui_radial.png");
    ASSERT_FALSE(frame.Empty());
    Color background = At(frame, 5, 5);
    Color expected = Color::Lerp(background, Color::White(), 0.5f);
    EXPECT_LT(Distance(At(frame, 135 + 30, 240 + 30), expected), 3.f / 255);
    EXPECT_LT(Distance(At(frame, 135 - 30, 240 + 30), background), 2.f / 255);
    EXPECT_LT(Distance(At(frame, 135 + 30, 240 - 30), background), 2.f / 255);
    EXPECT_LT(Distance(At(frame, 135 + 70, 240 + 70), background), 2.f / 255) << "outside the disc";
}

TEST_F(UiRenderTest, SpritesAndTextEffectsDrawInTheirCells) {
    // Twice the size of the other pictures (one pixel is two canvas units), to see the detail.
    std::string error;
    renderer.reset();
    renderer = OffscreenRenderer::Create(2 * WIDTH, 2 * HEIGHT, error);
    ASSERT_TRUE(renderer) << error;
    Screen::SetSize(2 * WIDTH, 2 * HEIGHT);
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage(canvas->gameObject(), "Back", {0, 0}, {1080, 1920});
    back->SetColor({0.25f, 0.3f, 0.4f, 1});
    // Every generated sprite in a grid of 216-unit cells (54 pixels), from the top-left.
    const auto& names = UiSprites::Names();
    std::vector<UiRect> cells;
    for (size_t i = 0; i < names.size(); ++i) {
        glm::vec2 pos(-432.f + 216.f * (i % 5), 800.f - 216.f * (i / 5));
        Image* icon = MakeImage(canvas->gameObject(), names[i], pos, {160, 160});
        icon->SetSprite(Sprite(names[i]));
        icon->type = UiSprites::BorderOf(icon->Sprite()) != glm::vec4(0.f) ? ImageType::Sliced : ImageType::Simple;
        cells.push_back(icon->rectTransform()->ScreenRect());
    }
    struct Label {
        const char* text;
        TextEffect effect;
        float y;
    };
    const Label labels[] = {{"Уровень 12 пройден", TextEffect::Outline, -400}, {"Shadow 1/2", TextEffect::Shadow, -560},
                            {"Plain text that wraps onto a second line", TextEffect::None, -760}};
    for (const Label& l : labels) {
        RectTransform* rt = MakeRect(canvas->gameObject(), l.text, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, l.y}, {1000, 200});
        Text* t = rt->gameObject()->AddComponent<Text>();
        t->SetText(l.text);
        t->fontSize = 80;
        t->alignment = TextAnchor::MiddleCenter;
        t->SetColor({1, 0.85f, 0.2f, 1});
        t->effect = l.effect;
        t->effectColor = {0, 0, 0, 1};
        t->effectDistance = {4, -4};
    }
    PixelBuffer frame = Render("blastback_ui_gallery.png");
    ASSERT_FALSE(frame.Empty());
    for (size_t i = 0; i < cells.size(); ++i) {
        int lit = 0;
        const UiRect& r = cells[i];
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) lit += At(frame, x, y).r > 0.9f;
        EXPECT_GT(lit, 40) << names[i];
    }
    // The outlined label (centred 200 pixels below the middle) has black pixels next to its yellow ones.
    int yellow = 0, black = 0;
    for (int y = 480 - 200 - 50; y < 480 - 200 + 50; ++y)
        for (int x = 20; x < 520; ++x) {
            Color c = At(frame, x, y);
            yellow += c.r > 0.9f && c.g > 0.75f && c.b < 0.3f;
            black += c.r < 0.05f && c.g < 0.05f && c.b < 0.05f;
        }
    EXPECT_GT(yellow, 50);
    EXPECT_GT(black, 50);
}

}  // namespace
