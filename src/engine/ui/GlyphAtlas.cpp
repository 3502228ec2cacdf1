/*
 * Turns glyph outlines into coverage bytes packed on shelves in one square bitmap, and uploads
 * that bitmap as a texture on demand. Get answers from the table or rasterises; Rasterise asks
 * Place for room and, when there is none, calls Grow or, at the largest size, Reset, then tries
 * once more. Both of these raise the epoch, because uv handed out earlier no longer fit. New
 * pixels only set the dirty flag, so GetTexture has to run after the last Get and before drawing.
 */
#include "engine/ui/GlyphAtlas.h"

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

#include <algorithm>

namespace engine {

namespace {
// Empty pixels around each glyph so linear filtering never picks up a neighbour.
constexpr int PADDING = 2;
constexpr int MAX_GLYPH_PIXELS = 512;
// Room in the glyph table, so adding glyphs does not rehash it.
constexpr size_t RESERVED_GLYPHS = 1024;
}  // namespace

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize)
    : size(initialSize), maxSize(std::max(maxSize, initialSize)), alpha(static_cast<size_t>(initialSize) * initialSize, 0) {
    glyphs.reserve(RESERVED_GLYPHS);
    spareNodes.reserve(RESERVED_GLYPHS);
    // Each node is made under a placeholder key and taken straight out again, so the table starts
    // empty; font ids start at 1, so font 0 matches no real glyph.
    for (size_t i = 0; i < RESERVED_GLYPHS; ++i)
        spareNodes.push_back(glyphs.extract(glyphs.try_emplace(Key{0, static_cast<int>(i), 0}).first));
}

GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas::Glyph GlyphAtlas::Get(const Font& font, int glyph, int pixelSize) {
    // A request above the limit gets the bitmap of the largest size, with its offsets and
    // dimensions measured for that size.
    pixelSize = std::clamp(pixelSize, 1, MAX_GLYPH_PIXELS);
    Key key{font.Id(), glyph, pixelSize};
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    // Counters (coins, shots) change digits in play: a font and size met for the first time get
    // all ten now.
    for (uint32_t digit = '0'; digit <= '9'; ++digit) {
        int index = font.GlyphIndex(digit);
        if (index != glyph && !glyphs.count(Key{font.Id(), index, pixelSize})) Rasterise(font, index, pixelSize);
    }
    // Made last, since a digit above may have grown or cleared the atlas and the returned uv must
    // fit its present state.
    return Rasterise(font, glyph, pixelSize);
}

GlyphAtlas::Glyph GlyphAtlas::Rasterise(const Font& font, int glyph, int pixelSize) {
    Key key{font.Id(), glyph, pixelSize};
    float scale = font.ScaleForSize(static_cast<float>(pixelSize));
    Font::BitmapBox box = font.GlyphBox(glyph, scale);
    Glyph g;
    g.x0 = box.x0;
    g.y0 = box.y0;
    g.width = std::max(box.x1 - box.x0, 0);
    g.height = std::max(box.y1 - box.y0, 0);
    int x = 0, y = 0;
    if (g.width > 0 && g.height > 0) {
        if (!Place(g.width, g.height, x, y)) {
            if (size < maxSize)
                Grow();
            else
                Reset();
            if (!Place(g.width, g.height, x, y)) g.width = g.height = 0;  // larger than the whole atlas
        }
    }
    if (g.width > 0) {
        font.RenderGlyph(glyph, scale, &alpha[static_cast<size_t>(y) * size + x], g.width, g.height, size);
        g.uvMin = {static_cast<float>(x) / size, static_cast<float>(y) / size};
        g.uvMax = {static_cast<float>(x + g.width) / size, static_cast<float>(y + g.height) / size};
        dirty = true;
    }
    if (spareNodes.empty()) return glyphs.emplace(key, g).first->second;
    auto node = std::move(spareNodes.back());
    spareNodes.pop_back();
    node.key() = key;
    node.mapped() = g;
    return glyphs.insert(std::move(node)).position->second;
}

// Fills the current shelf from left to right and opens a new one above the tallest cell when the
// width runs out. A 20 by 30 glyph takes a 22 by 32 cell and starts one pixel in from its corner,
// so neighbours stay two pixels apart.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    int w = width + PADDING, h = height + PADDING;
    if (shelfX + w > size) {
        shelfY += shelfHeight;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + h > size || w > size) return false;
    x = shelfX + PADDING / 2;
    y = shelfY + PADDING / 2;
    shelfX += w;
    shelfHeight = std::max(shelfHeight, h);
    return true;
}

void GlyphAtlas::Grow() {
    int newSize = std::min(size * 2, maxSize);
    std::vector<uint8_t> grown(static_cast<size_t>(newSize) * newSize, 0);
    for (int row = 0; row < size; ++row)
        std::copy_n(&alpha[static_cast<size_t>(row) * size], size, &grown[static_cast<size_t>(row) * newSize]);
    // Pixel places stay; uv are fractions of the size, so they are rescaled.
    float ratio = static_cast<float>(size) / newSize;
    // Going from 1024 to 2048 gives a ratio of 0.5, so a uv of 0.25 becomes 0.125, still pixel
    // 256.
    for (auto& [key, g] : glyphs) {
        g.uvMin *= ratio;
        g.uvMax *= ratio;
    }
    // The current shelf row stays open; the next rows use the new width.
    alpha = std::move(grown);
    size = newSize;
    ++epoch;
    dirty = true;
}

void GlyphAtlas::Reset() {
    std::fill(alpha.begin(), alpha.end(), 0);
    while (!glyphs.empty()) spareNodes.push_back(glyphs.extract(glyphs.begin()));
    shelfX = shelfY = shelfHeight = 0;
    ++epoch;
    dirty = true;
}

const Texture* GlyphAtlas::TextureHandle() { return texture ? texture.get() : GetTexture(); }

const Texture* GlyphAtlas::GetTexture() {
    if (!dirty && texture) return texture.get();
    // White everywhere with the coverage in alpha, so filtered glyph edges do not darken.
    rgba.assign(static_cast<size_t>(size) * size * 4, 255);
    for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
    if (!texture) {
        texture = Texture::FromPixels(size, size, rgba.data());
        texture->wrap = TextureWrap::Clamp;
    } else {
        texture->SetPixels(size, size, rgba.data());
    }
    dirty = false;
    return texture.get();
}

}  // namespace engine
