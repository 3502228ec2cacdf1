#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Directions of the outline copies: the four sides and the four corners.
constexpr glm::vec2 OUTLINE_DIRECTIONS[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7071f, 0.7071f},
                                             {-0.7071f, 0.7071f}, {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
}  // namespace

Text::Text() {
    color = {0.196f, 0.196f, 0.196f, 1.f};
    // Room for a label's first layout, taken with the scene: a panel shown for the first time in
    // play lays its labels out without the heap.
    cached.glyphs.reserve(RESERVED_GLYPHS);
    cached.lines.reserve(RESERVED_LINES);
    cachedKey.text.reserve(RESERVED_GLYPHS);
}

TextSettings Text::Settings() const {
    return {static_cast<float>(std::max(fontSize, 0)), alignment, horizontalOverflow, verticalOverflow, lineSpacing};
}

const TextLayoutResult& Text::Layout() {
    if (!font) font = Font::Default();
    RectTransform* rt = rectTransform();
    TextSettings settings = Settings();
    UiRect rect = rt ? rt->Rect() : UiRect{};
    // Compared in place: copying the text into a key every frame would allocate for a long one.
    if (cacheValid && cachedKey.Matches(text, settings, rect)) return cached;
    // Laid out into the kept result and key, reusing their storage.
    if (font && settings.fontSize > 0) {
        TextLayout::Build(*font, text, settings, rect, cached);
    } else {
        cached.glyphs.clear();
        cached.lines.clear();
        cached.lineHeight = 0;
        cached.size = glm::vec2(0.f);
    }
    cachedKey.text.assign(text);
    cachedKey.settings = settings;
    cachedKey.rect = rect;
    cacheValid = true;
    return cached;
}

glm::vec2 Text::PreferredSize() {
    if (!font) font = Font::Default();
    if (!font || fontSize <= 0) return glm::vec2(0.f);
    TextSettings s = Settings();
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return TextLayout::Build(*font, text, s, {}).size;
}

void Text::PopulateMesh(UiMesh& mesh, const UiDrawContext& context) {
    mesh.Clear();
    if (!context.atlas) return;
    const TextLayoutResult& layout = Layout();
    if (layout.glyphs.empty()) return;
    mesh.texture = context.atlas->TextureHandle();
    Color main = GetColor();
    Color fx = effectColor;
    fx.a *= main.a;  // a fading text fades its shadow with it
    if (effect == TextEffect::Shadow) AddGlyphs(mesh, context, effectDistance, fx);
    if (effect == TextEffect::Outline) {
        glm::vec2 d = glm::abs(effectDistance);
        for (glm::vec2 dir : OUTLINE_DIRECTIONS) AddGlyphs(mesh, context, dir * d, fx);
    }
    AddGlyphs(mesh, context, {0.f, 0.f}, main);
}

void Text::AddGlyphs(UiMesh& mesh, const UiDrawContext& context, glm::vec2 offset, const Color& c) {
    // Rasterised at the size the text has on screen, then placed in canvas units.
    float size = static_cast<float>(std::max(fontSize, 1));
    int pixelSize = std::max(1, static_cast<int>(std::lround(size * context.canvasScale)));
    float unitsPerPixel = size / static_cast<float>(pixelSize);
    for (const PlacedGlyph& pg : cached.glyphs) {
        GlyphAtlas::Glyph g = context.atlas->Get(*font, pg.glyph, pixelSize);
        if (g.width == 0) continue;
        glm::vec2 min(pg.pen.x + g.x0 * unitsPerPixel, pg.pen.y - (g.y0 + g.height) * unitsPerPixel);
        glm::vec2 max(min.x + g.width * unitsPerPixel, pg.pen.y - g.y0 * unitsPerPixel);
        // Bottom edge takes the bitmap's bottom row (uvMax.y), top edge its top row.
        mesh.AddQuad(min + offset, max + offset, {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, c);
    }
}

}  // namespace engine
