#pragma once
// Lays a UTF-8 text out in a rectangle: explicit line breaks, word wrapping (a word longer than
// the line is cut), alignment of the block and of each line, and dropping the lines that do not
// fit when the text is truncated. Positions are in the rectangle's units (canvas units).
#include "engine/ui/UiEnums.h"
#include "engine/ui/UiRect.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Font;

struct TextSettings {
    float fontSize = 40.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.f;
};

struct PlacedGlyph {
    uint32_t codepoint = 0;
    int glyph = 0;
    glm::vec2 pen{0.f};  // on the baseline
    int line = 0;
};

struct TextLine {
    float width = 0;     // without trailing spaces
    float baseline = 0;  // y of the baseline
    float left = 0;      // x where the line starts
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // visible glyphs only (no spaces or breaks)
    std::vector<TextLine> lines;
    float lineHeight = 0;
    // Size of the laid out block: longest line by the number of lines shown.
    glm::vec2 size{0.f};
};

class TextLayout {
public:
    static TextLayoutResult Build(const Font& font, std::string_view utf8, const TextSettings& settings, const UiRect& rect);
    // The same into `out`, whose storage is reused: a text laid out again (a counter changing)
    // takes nothing from the heap once its buffers have grown to the text's length.
    static void Build(const Font& font, std::string_view utf8, const TextSettings& settings, const UiRect& rect,
                      TextLayoutResult& out);
    // Code points of a UTF-8 text; malformed bytes become U+FFFD.
    static std::vector<uint32_t> DecodeUtf8(std::string_view utf8);
    // The same into `out`, cleared first.
    static void DecodeUtf8(std::string_view utf8, std::vector<uint32_t>& out);
};

}  // namespace engine
