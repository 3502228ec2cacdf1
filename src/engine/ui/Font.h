#pragma once
// A TrueType or OpenType font read with FreeType: metrics for laying text out and glyph bitmaps for
// the atlas. Fonts are immutable once loaded and shared by every text that uses them. A damaged
// file is refused when it is loaded, or gives blank glyphs where only some glyphs are damaged.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Font {
public:
    struct VerticalMetrics {
        float ascent = 0, descent = 0, lineGap = 0;  // font units; descent is negative
    };
    struct BitmapBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels around the pen on the baseline, y down
    };

    ~Font();

    // Reads a font file; nullptr with an error naming the file when it is missing, damaged or not a
    // font. Each path is read once per process.
    static std::shared_ptr<const Font> Load(const std::string& fullPath);
    // A font from the bytes of a file, not cached; nullptr with `error` saying why it is refused.
    static std::shared_ptr<const Font> FromBytes(std::vector<unsigned char> data, std::string& error);
    // DejaVu Sans from the engine's asset folder (Fonts/DejaVuSans.ttf).
    static std::shared_ptr<const Font> Default();

    // Font units to pixels (or canvas units) for an em of `size`.
    float ScaleForSize(float size) const;
    VerticalMetrics Metrics() const { return metrics; }
    // 0 (the missing-glyph box) when the font has no glyph for the code point.
    int GlyphIndex(uint32_t codepoint) const;
    // Advance width and kerning in font units.
    float Advance(int glyph) const;
    float Kerning(int glyph, int nextGlyph) const;
    BitmapBox GlyphBox(int glyph, float scale) const;
    // Renders a glyph's coverage into `out` (stride bytes per row), sized as its box.
    void RenderGlyph(int glyph, float scale, uint8_t* out, int width, int height, int stride) const;
    // Never reused, for caches keyed by font.
    uint64_t Id() const { return id; }

private:
    struct Impl;
    Font();
    std::unique_ptr<Impl> impl;
    VerticalMetrics metrics;
    uint64_t id;
};

}  // namespace engine
