/*
 * Checks text layout from UTF-8 decoding through line breaking and alignment to the placed glyphs,
 * and the loading of fonts that are missing or broken. Expected widths and line heights are
 * measured with the same layout code and font instead of being written down, so the tests compare
 * layouts with each other and do not depend on the font's exact metrics.
 */
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Load(BLASTBACK_ASSET_DIR "/Fonts/DejaVuSans.ttf");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test dereferences a
        // null font.
        ASSERT_TRUE(font);
    }
    // Measures at the default font size. Overflow turns wrapping off, so the result is the width
    // of a single line as long as the string holds no line break.
    float Width(const std::string& s) {
        TextSettings t;
        t.horizontalOverflow = HorizontalWrapMode::Overflow;
        return TextLayout::Build(*font, s, t, {0, 0, 10000, 10000}).size.x;
    }
    std::shared_ptr<const Font> font;
};

// Malformed input gives one U+FFFD for each bad byte and decoding goes on after it, so the 'z'
// behind a stray 0xFF survives. In a valid pair such as D0 9F, the low bits 0x10 and 0x1F combine
// to 0x10 * 64 + 0x1F = 0x41F.
TEST_F(TextLayoutTest, DecodesUtf8AndReplacesMalformedBytes) {
    struct Case {
        const char* text;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xD0\x9F\xD1\x80\xD0\xB8", {0x41F, 0x440, 0x438}},  // "При"
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"a\xFFz", {'a', 0xFFFD, 'z'}},
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},  // overlong '/'
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
        {"\xE2\x82", {0xFFFD, 0xFFFD}},  // cut short
    };
    for (const Case& c : cases) EXPECT_EQ(TextLayout::DecodeUtf8(c.text), c.expected) << c.text;
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndCutsLongWords) {
    float word = Width("Level");
    TextSettings s;
    // Wide enough for one word but not for two, so each word gets its own line. The width check
    // below also shows that the space at a break does not count towards its line.
    UiRect rect{0, 0, word * 1.5f, 1000};
    TextLayoutResult r = TextLayout::Build(*font, "Level Level Level", s, rect);
    ASSERT_EQ(r.lines.size(), 3u);
    for (const TextLine& line : r.lines) EXPECT_NEAR(line.width, word, 0.01f);
    // One word wider than the line is cut where it overflows.
    float narrow = Width("Comp") + 0.5f;
    TextLayoutResult cut = TextLayout::Build(*font, "Completed", s, {0, 0, narrow, 1000});
    EXPECT_GE(cut.lines.size(), 2u);
    for (const TextLine& line : cut.lines) EXPECT_LE(line.width, narrow);
    // Cutting a word loses no letter and adds no hyphen: all nine glyphs remain.
    EXPECT_EQ(cut.glyphs.size(), 9u);
    EXPECT_EQ(cut.glyphs[4].line, 1);  // "Comp" fills the first line
    // No wrapping: one line, whatever the width; explicit breaks still break.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Build(*font, "Level Level Level", s, rect).lines.size(), 1u);
    // The "\r\n" counts as one break and the empty line still counts, which gives "a", "b", "" and
    // "c".
    EXPECT_EQ(TextLayout::Build(*font, "a\nb\r\n\nc", s, rect).lines.size(), 4u);
}

TEST_F(TextLayoutTest, AlignsTheBlockAndEachLine) {
    TextSettings s;
    s.fontSize = 50;
    UiRect rect{-200, -100, 400, 200};
    // Width() measures at the default size of 40, so the result is scaled up to the 50 used here.
    float width = Width("Level 3") * 50.f / 40.f;
    struct Case {
        TextAnchor anchor;
        float left;   // x of the line
        float top;    // y of the block's top
    };
    float lineHeight = TextLayout::Build(*font, "x", s, rect).lineHeight;
    // The rectangle runs from -200 to 200 and from -100 to 100. The block is one line high, so
    // centred its top is half a line above 0, and at the bottom it is a full line above -100.
    const Case cases[] = {
        {TextAnchor::UpperLeft, -200, 100},
        {TextAnchor::MiddleCenter, -width / 2, lineHeight / 2},
        {TextAnchor::LowerRight, 200 - width, -100 + lineHeight},
        {TextAnchor::UpperRight, 200 - width, 100},
    };
    // The baseline lies one ascent below the top of the line, with the font's own units converted
    // to size 50.
    float ascent = font->Metrics().ascent * font->ScaleForSize(50);
    for (const Case& c : cases) {
        s.alignment = c.anchor;
        TextLayoutResult r = TextLayout::Build(*font, "Level 3", s, rect);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_NEAR(r.lines[0].left, c.left, 0.05f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(r.lines[0].baseline, c.top - ascent, 0.05f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(r.glyphs.front().pen.x, c.left, 0.05f);
    }
}

TEST_F(TextLayoutTest, TruncationDropsLinesThatDoNotFit) {
    TextSettings s;
    float lineHeight = TextLayout::Build(*font, "x", s, {0, 0, 100, 100}).lineHeight;
    // Room for two and a half lines: the third would be cut through, so it is dropped whole.
    UiRect rect{0, 0, 1000, lineHeight * 2.5f};
    EXPECT_EQ(TextLayout::Build(*font, "a\nb\nc\nd", s, rect).lines.size(), 2u);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Build(*font, "a\nb\nc\nd", s, rect).lines.size(), 4u);
    s.verticalOverflow = VerticalWrapMode::Truncate;
    // Even the first line is dropped when it does not fit.
    EXPECT_TRUE(TextLayout::Build(*font, "a", s, {0, 0, 1000, lineHeight * 0.5f}).glyphs.empty());
}

TEST_F(TextLayoutTest, CyrillicHasRealGlyphsAndSpacesDrawNothing) {
    TextSettings s;
    TextLayoutResult r = TextLayout::Build(*font, "Уровень 5", s, {0, 0, 1000, 100});
    // Seven letters and a digit; the space takes up width but yields no glyph.
    ASSERT_EQ(r.glyphs.size(), 8u);
    // Glyph 0 is what a TrueType font shows for characters it lacks.
    for (const PlacedGlyph& g : r.glyphs) EXPECT_NE(g.glyph, 0) << g.codepoint;
    // Glyph 6 is the last letter, so the digit after it must stand further right by at least most
    // of a space.
    EXPECT_GT(r.glyphs.back().pen.x, r.glyphs[6].pen.x + Width(" ") * 0.9f);
}

TEST_F(TextLayoutTest, AMissingOrBrokenFontFileIsAnErrorNotACrash) {
    ScopedMemoryLog log;
    const std::string missing = BLASTBACK_TEST_FIXTURES "/ui/NoSuchFont.ttf";
    const std::string broken = BLASTBACK_TEST_FIXTURES "/ui/NotAFont.ttf";
    EXPECT_FALSE(Font::Load(missing));
    EXPECT_FALSE(Font::Load(broken));
    // Fatal, because the entries are indexed below.
    ASSERT_EQ(log->Entries().size(), 2u);
    EXPECT_NE(log->Entries()[0].message.find(missing), std::string::npos);
    EXPECT_NE(log->Entries()[1].message.find(broken), std::string::npos);
    // Asked again: the same answer, without repeating the error.
    EXPECT_FALSE(Font::Load(missing));
    EXPECT_EQ(log->Entries().size(), 2u);
}

}  // namespace
