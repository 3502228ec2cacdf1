// The font reader on the shipped font against stb_truetype's reading of it (known answers from
// another tool), and on damaged copies of it, which are refused or give blank glyphs, never a
// read outside the file.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string FONT_PATH = BLASTBACK_ASSET_DIR "/Fonts/DejaVuSans.ttf";

// Reads the whole file; if it can't be opened the result is empty, which the size check in the
// fixture's SetUp catches.
std::vector<unsigned char> FontBytes() {
    std::ifstream in(FONT_PATH, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opens the same file twice, once with stb_truetype as the reference and once with the engine's
// Font, so that each test can ask both the same question.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        bytes = FontBytes();
        // Must come before the reference is set up, since stbtt_InitFont takes no length and would
        // read from a short or empty buffer.
        ASSERT_GT(bytes.size(), 100000u);
        ASSERT_TRUE(stbtt_InitFont(&reference, bytes.data(), 0));
        font = Font::Load(FONT_PATH);
        ASSERT_TRUE(font);
    }
    // stb_truetype keeps a pointer into these bytes instead of a copy, so they have to stay
    // unchanged for as long as reference is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo reference{};
    std::shared_ptr<const Font> font;
};

TEST_F(FontTest, MetricsGlyphsAdvancesAndKerningAreTheFontsOwn) {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&reference, &ascent, &descent, &lineGap);
    EXPECT_EQ(font->Metrics().ascent, ascent);
    EXPECT_EQ(font->Metrics().descent, descent);
    EXPECT_EQ(font->Metrics().lineGap, lineGap);
    // Both scales map the em square to 40 pixels, not the height from ascent to descent.
    EXPECT_FLOAT_EQ(font->ScaleForSize(40), stbtt_ScaleForMappingEmToPixels(&reference, 40));
    int kerned = 0;
    for (uint32_t a = 32; a < 383; ++a) {
        int glyph = font->GlyphIndex(a);
        // A character the font lacks is compared too: both readers must then give the same index.
        ASSERT_EQ(glyph, stbtt_FindGlyphIndex(&reference, static_cast<int>(a))) << a;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&reference, glyph, &advance, &bearing);
        ASSERT_EQ(font->Advance(glyph), advance) << a;
        // Pairs are tested for printable ASCII only, 95 * 95 = 9025 of them; the wider range above
        // is for indices and advances.
        if (a >= 127) continue;
        for (uint32_t b = 32; b < 127; ++b) {
            int next = font->GlyphIndex(b);
            int expected = stbtt_GetGlyphKernAdvance(&reference, glyph, next);
            ASSERT_EQ(font->Kerning(glyph, next), expected) << char(a) << char(b);
            // Adds 1 for each pair with a kerning value, so the test can't pass on a font where
            // every pair is zero.
            kerned += expected != 0;
        }
    }
    EXPECT_GT(kerned, 100);  // the pairs above do kern
}

TEST_F(FontTest, GlyphBitmapsMatchAnotherRasterizer) {
    // The same boxes; coverage the same but for how finely each tool follows the curves.
    double difference = 0;
    long pixels = 0;
    // Small, medium and large sizes, as rounding to pixels weighs most on small glyphs and curve
    // steps on large ones.
    for (int size : {14, 40, 96}) {
        float scale = font->ScaleForSize(static_cast<float>(size));
        for (uint32_t c = 33; c < 256; ++c) {
            int glyph = font->GlyphIndex(c);
            // Index 0 is the glyph for missing characters, so there is nothing of this character
            // to compare.
            if (glyph == 0) continue;
            Font::BitmapBox box = font->GlyphBox(glyph, scale);
            int x0, y0, x1, y1;
            stbtt_GetGlyphBitmapBox(&reference, glyph, scale, scale, &x0, &y0, &x1, &y1);
            // Comparing the four edges as one vector prints all of them when a single one differs.
            ASSERT_EQ(std::vector<int>({box.x0, box.y0, box.x1, box.y1}), std::vector<int>({x0, y0, x1, y1})) << c;
            int w = x1 - x0, h = y1 - y0;
            // A glyph without an outline, such as the no-break space at 160, has an empty box and
            // no bitmap to draw.
            if (w <= 0 || h <= 0) continue;
            // Our buffer has rows 3 bytes longer than the glyph, filled with 77. For w = 10 row 2
            // starts at byte 26, so a renderer that ignores the stride or runs past the width
            // shows up; the reference buffer is packed tightly.
            std::vector<uint8_t> ours(static_cast<size_t>(w + 3) * h, 77), theirs(static_cast<size_t>(w) * h);
            font->RenderGlyph(glyph, scale, ours.data(), w, h, w + 3);
            stbtt_MakeGlyphBitmap(&reference, theirs.data(), w, h, w, scale, scale, glyph);
            long ink = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    difference += std::abs(int(ours[size_t(y) * (w + 3) + x]) - int(theirs[size_t(y) * w + x]));
                    ink += ours[size_t(y) * (w + 3) + x];
                }
                // Past the width of each row the buffer is left as it was.
                for (int x = w; x < w + 3; ++x) ASSERT_EQ(ours[size_t(y) * (w + 3) + x], 77);
            }
            pixels += long(w) * h;
            EXPECT_GT(ink, 0) << c;
        }
    }
    // The mean over all glyphs and sizes, so single edge pixels may differ by more than 2.
    EXPECT_LT(difference / double(pixels), 2.0);  // of 255
}

TEST(DamagedFontTest, ACutOffFontIsRefusedNamingTheTableItCut) {
    std::vector<unsigned char> whole = FontBytes();
    struct Case {
        size_t size;
        const char* says;
    };
    // Lengths chosen to end in different places. A header takes 12 bytes, so 11 is one short; 200
    // bytes hold the header and (200 - 12) / 16 = 11 whole directory entries, fewer than this font
    // has; the larger sizes cut into the tables themselves.
    const Case cases[] = {
        {0, "damaged font: shorter than a font's header (0 bytes)"},
        {11, "damaged font: shorter than a font's header (11 bytes)"},
        {200, "damaged font: the table directory runs past the end of the file"},
        {600, "damaged font: table \"GDEF\" runs past the end of the file (1018 of 600 bytes)"},
        {40000, "damaged font: table \"GPOS\""},
        {500000, "damaged font: table \"glyf\" runs past the end of the file (614156 of 500000 bytes)"},
        {whole.size() - 1, "damaged font: table \"prep\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Font::FromBytes(std::vector<unsigned char>(whole.begin(), whole.begin() + long(c.size)), error)) << c.size;
        // rfind with position 0 can only match at the start, so this checks that the error begins
        // with the expected text.
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << c.size << ": " << error;
    }
}

TEST(DamagedFontTest, ALoadedFileThatIsNoFontIsAnErrorNamingIt) {
    const std::string path = ::testing::TempDir() + "/cut-font.ttf";
    std::vector<unsigned char> whole = FontBytes();
    // The temporary stream is closed at the end of this statement, so all 600 bytes are on disk
    // before Load opens the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(whole.data()), 600);
    ScopedMemoryLog log;
    EXPECT_FALSE(Font::Load(path));
    // Load reports the failure through the log, once, and puts the path in front of the text
    // FromBytes gives for the same cut.
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_EQ(log->Entries()[0].message.rfind(path + ": damaged font: table \"GDEF\"", 0), 0u) << log->Entries()[0].message;
}

TEST(DamagedFontTest, DamageInsideTheTablesGivesBlankGlyphsOrARefusal) {
    std::vector<unsigned char> whole = FontBytes();
    // Each case overwrites bytes of one table with a pattern: offsets and counts that point
    // anywhere, as a flipped disk block or a bad download would leave them.
    struct Case {
        const char* table;
        unsigned char fill;
    };
    int loaded = 0;
    for (Case c : {Case{"loca", 0xFF}, Case{"loca", 0x7F}, Case{"glyf", 0xFF}, Case{"glyf", 0x80}, Case{"cmap", 0xFF},
                   Case{"hmtx", 0xFF}, Case{"kern", 0xFF}, Case{"maxp", 0xFF}, Case{"head", 0x00}, Case{"hhea", 0xFF}}) {
        std::vector<unsigned char> damaged = whole;
        // The table count is a big-endian 16-bit number at byte 4: bytes 0x00 0x13 would give 19.
        size_t tables = size_t(damaged[4]) << 8 | damaged[5];
        for (size_t i = 0; i < tables; ++i) {
            // Directory entries of 16 bytes follow the 12-byte header: a 4-byte tag, a checksum,
            // then the table's offset and length, both big-endian.
            const unsigned char* e = damaged.data() + 12 + 16 * i;
            if (std::string(reinterpret_cast<const char*>(e), 4) != c.table) continue;
            size_t offset = size_t(e[8]) << 24 | size_t(e[9]) << 16 | size_t(e[10]) << 8 | e[11];
            size_t length = size_t(e[12]) << 24 | size_t(e[13]) << 16 | size_t(e[14]) << 8 | e[15];
            // Every other 4-byte word of the table, so some entries stay plausible.
            for (size_t at = offset; at + 4 <= offset + length; at += 8) std::fill_n(damaged.begin() + long(at), 4, c.fill);
        }
        std::string error;
        // The damaged copy is handed over here; the next case starts again from whole, which is
        // never changed.
        auto font = Font::FromBytes(std::move(damaged), error);
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.fill));
        if (!font) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++loaded;
        GlyphAtlas atlas(256, 512);
        // The values are not compared, as damaged tables have no right answer. What counts is that
        // each call returns, whatever index the damaged font gives for the character.
        for (uint32_t ch = 32; ch < 383; ++ch) {
            int glyph = font->GlyphIndex(ch);
            font->Advance(glyph);
            font->Kerning(glyph, font->GlyphIndex('A'));
            atlas.Get(*font, glyph, 40);
        }
    }
    EXPECT_GT(loaded, 3);  // most damage leaves a font that loads: its glyphs are what is tested
}

}  // namespace
