// The font reader on any bytes: a font, or a refusal with a reason. A font that loads is asked for
// what the game's texts ask: metrics, glyphs of the HUD's characters, kerning, and glyph bitmaps
// at the sizes the game draws, rendered into the glyph atlas.
//
// Random changes to a whole 760 kB font seldom reach its structure, so an input that does not
// begin like a font file is a list of edits to the shipped font instead: an optional cut
// ("C" + 4-byte length), then writes ("W" + 4-byte offset + 1-byte count + bytes), big-endian.
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::vector<unsigned char>& ShippedFont() {
    static const std::vector<unsigned char> bytes = [] {
        std::ifstream in(BLASTBACK_ASSET_DIR "/Fonts/DejaVuSans.ttf", std::ios::binary);
        return std::vector<unsigned char>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }();
    return bytes;
}

bool LooksLikeAFont(const uint8_t* data, size_t size) {
    static const char* const MAGIC[] = {"\x00\x01\x00\x00", "OTTO", "true", "ttcf"};
    for (const char* m : MAGIC)
        if (size >= 4 && std::memcmp(data, m, 4) == 0) return true;
    return false;
}

uint32_t ReadU32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

std::vector<unsigned char> Edited(const uint8_t* data, size_t size) {
    std::vector<unsigned char> font = ShippedFont();
    size_t at = 0;
    if (size >= 5 && data[0] == 'C') {
        font.resize(std::min<size_t>(font.size(), ReadU32(data + 1)));
        at = 5;
    }
    while (at + 6 <= size && data[at] == 'W') {
        size_t offset = ReadU32(data + at + 1), count = data[at + 5];
        at += 6;
        count = std::min(count, size - at);
        for (size_t i = 0; i < count && !font.empty(); ++i) font[(offset + i) % font.size()] = data[at + i];
        at += count;
    }
    return font;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<unsigned char> bytes = LooksLikeAFont(data, size) ? std::vector<unsigned char>(data, data + size) : Edited(data, size);
    std::string error;
    auto font = engine::Font::FromBytes(std::move(bytes), error);
    if (!font) return error.empty() ? -1 : 0;
    font->Metrics();
    engine::GlyphAtlas atlas(256, 512);
    const char32_t text[] = U"LEVEL COMPLETE! +25 0123456789 Ay\u00e9\u20ac\uFFFD";
    int previous = -1;
    for (char32_t c : text) {
        int glyph = font->GlyphIndex(static_cast<uint32_t>(c));
        font->Advance(glyph);
        if (previous >= 0) font->Kerning(previous, glyph);
        previous = glyph;
        for (int pixels : {12, 48, 160}) atlas.Get(*font, glyph, pixels);
    }
    // Glyph numbers the character map does not reach.
    for (int glyph : {-1, 1, 3, 1000, 1 << 20}) atlas.Get(*font, glyph, 30);
    return 0;
}
