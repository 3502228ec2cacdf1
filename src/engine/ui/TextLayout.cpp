#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <algorithm>

namespace engine {

namespace {
constexpr uint32_t REPLACEMENT = 0xFFFD;
// Lines that fit to within this many units still count as fitting.
constexpr float FIT_SLACK = 0.01f;
// Glyphs and lines a laid-out text has room for from its first layout.
constexpr size_t RESERVED_GLYPHS = 32;
constexpr size_t RESERVED_LINES = 4;

struct Measured {
    uint32_t codepoint;
    int glyph;
    float advance;  // including kerning with the next character
};

struct LineSpan {
    size_t begin, end;  // [begin, end) into the measured characters, trailing spaces excluded
    float width;
};

bool IsSpace(uint32_t c) { return c == ' ' || c == '\t'; }

// Splits one paragraph (no line breaks inside) into lines no wider than `maxWidth`.
void WrapParagraph(const std::vector<Measured>& chars, size_t begin, size_t end, float maxWidth, bool wrap,
                   std::vector<LineSpan>& out) {
    size_t lineStart = begin;
    while (true) {
        float width = 0, widthAtBreak = 0;
        size_t breakAt = SIZE_MAX;  // index of the first space of the last run of spaces
        size_t i = lineStart;
        for (; i < end; ++i) {
            const Measured& m = chars[i];
            if (IsSpace(m.codepoint)) {
                if (i > lineStart && !IsSpace(chars[i - 1].codepoint)) {
                    breakAt = i;
                    widthAtBreak = width;
                }
                width += m.advance;
                continue;
            }
            if (wrap && width + m.advance > maxWidth + FIT_SLACK && i > lineStart) break;
            width += m.advance;
        }
        if (i >= end) {
            // The rest fits: trim trailing spaces from the width.
            float w = 0, trimmed = 0;
            for (size_t k = lineStart; k < end; ++k) {
                w += chars[k].advance;
                if (!IsSpace(chars[k].codepoint)) trimmed = w;
            }
            out.push_back({lineStart, end, trimmed});
            return;
        }
        size_t next;
        if (breakAt != SIZE_MAX) {
            out.push_back({lineStart, breakAt, widthAtBreak});
            next = breakAt;
        } else {
            // One word longer than the line: cut it where it overflows.
            out.push_back({lineStart, i, width});
            next = i;
        }
        while (next < end && IsSpace(chars[next].codepoint)) ++next;
        if (next >= end) return;
        lineStart = next;
    }
}
}  // namespace

std::vector<uint32_t> TextLayout::DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    DecodeUtf8(s, out);
    return out;
}

void TextLayout::DecodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
    static constexpr uint32_t MIN_FOR_LENGTH[4] = {0, 0x80, 0x800, 0x10000};
    out.clear();
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 0;
        uint32_t cp = b & (0x7F >> (extra + 1));
        bool ok = extra > 0;
        for (int k = 1; k <= extra && ok; ++k) {
            ok = i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
            if (ok) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are malformed too.
        if (!ok || cp < MIN_FOR_LENGTH[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

TextLayoutResult TextLayout::Build(const Font& font, std::string_view utf8, const TextSettings& settings,
                                   const UiRect& rect) {
    TextLayoutResult result;
    Build(font, utf8, settings, rect, result);
    return result;
}

void TextLayout::Build(const Font& font, std::string_view utf8, const TextSettings& settings, const UiRect& rect,
                       TextLayoutResult& result) {
    // The working lists are kept between layouts, so laying a text out again takes no memory.
    thread_local std::vector<uint32_t> cps;
    thread_local std::vector<Measured> chars;
    thread_local std::vector<LineSpan> spans;
    result.glyphs.clear();
    result.lines.clear();
    // A short text that grows in play (a counter going to two digits) finds room from its first layout.
    result.glyphs.reserve(RESERVED_GLYPHS);
    result.lines.reserve(RESERVED_LINES);
    float scale = font.ScaleForSize(settings.fontSize);
    Font::VerticalMetrics vm = font.Metrics();
    float ascent = vm.ascent * scale;
    result.lineHeight = (vm.ascent - vm.descent + vm.lineGap) * scale * settings.lineSpacing;

    // Measure every character once, with the kerning to its right-hand neighbour.
    cps.reserve(RESERVED_GLYPHS);
    DecodeUtf8(utf8, cps);
    chars.clear();
    chars.reserve(std::max(cps.size(), RESERVED_GLYPHS));
    spans.reserve(RESERVED_LINES);
    for (uint32_t cp : cps) {
        if (cp == '\r') continue;
        chars.push_back({cp, cp == '\n' ? 0 : font.GlyphIndex(cp), 0.f});
    }
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].codepoint == '\n') continue;
        float adv = font.Advance(chars[i].glyph);
        if (i + 1 < chars.size() && chars[i + 1].codepoint != '\n') adv += font.Kerning(chars[i].glyph, chars[i + 1].glyph);
        chars[i].advance = adv * scale;
    }

    // Lines: paragraphs at the breaks, each wrapped to the rectangle's width.
    spans.clear();
    bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    size_t start = 0;
    for (size_t i = 0; i <= chars.size(); ++i) {
        if (i < chars.size() && chars[i].codepoint != '\n') continue;
        if (i == start)
            spans.push_back({start, start, 0.f});
        else
            WrapParagraph(chars, start, i, rect.width, wrap, spans);
        start = i + 1;
    }
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && result.lineHeight > 0) {
        size_t fit = static_cast<size_t>(std::max(0.f, (rect.height + FIT_SLACK) / result.lineHeight));
        if (spans.size() > fit) spans.resize(fit);
    }

    // Place the block and each line by the alignment.
    int anchor = static_cast<int>(settings.alignment);
    int column = anchor % 3, row = anchor / 3;
    float blockHeight = result.lineHeight * static_cast<float>(spans.size());
    float top = row == 0 ? rect.y + rect.height : row == 1 ? rect.Center().y + blockHeight * 0.5f : rect.y + blockHeight;
    float longest = 0;
    for (size_t li = 0; li < spans.size(); ++li) {
        const LineSpan& span = spans[li];
        TextLine line;
        line.width = span.width;
        line.baseline = top - ascent - result.lineHeight * static_cast<float>(li);
        line.left = column == 0 ? rect.x : column == 1 ? rect.Center().x - span.width * 0.5f : rect.x + rect.width - span.width;
        float pen = line.left;
        for (size_t k = span.begin; k < span.end; ++k) {
            if (!IsSpace(chars[k].codepoint))
                result.glyphs.push_back({chars[k].codepoint, chars[k].glyph, {pen, line.baseline}, static_cast<int>(li)});
            pen += chars[k].advance;
        }
        longest = std::max(longest, span.width);
        result.lines.push_back(line);
    }
    result.size = {longest, blockHeight};
}

}  // namespace engine
