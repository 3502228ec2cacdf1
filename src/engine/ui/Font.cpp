#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/ui/Font.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace engine {

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {
uint64_t NextFontId() {
    static uint64_t next = 0;
    return ++next;
}

struct FontCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Font>> fonts;  // a failed path maps to nullptr
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}
}  // namespace

Font::Font() : impl(std::make_unique<Impl>()), id(NextFontId()) {}
Font::~Font() = default;

std::shared_ptr<const Font> Font::Load(const std::string& fullPath) {
    FontCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.fonts.find(fullPath); it != cache.fonts.end()) return it->second;
    auto& slot = cache.fonts[fullPath];
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format("{}: font file not found; texts using it are not drawn", fullPath));
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* bytes = font->impl->data.data();
    int offset = font->impl->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(bytes, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&font->impl->info, bytes, offset)) {
        Log::Error(fmt::format("{}: not a TrueType font; texts using it are not drawn", fullPath));
        return nullptr;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->impl->info, &ascent, &descent, &lineGap);
    font->metrics = {static_cast<float>(ascent), static_cast<float>(descent), static_cast<float>(lineGap)};
    slot = font;
    return slot;
}

std::shared_ptr<const Font> Font::Default() {
    static const std::string RELATIVE = "/Fonts/DejaVuSans.ttf";
    std::string path = (Engine::CurrentOrNull() ? Engine::Current().AssetDir() : std::string(BLASTBACK_ASSET_DIR)) + RELATIVE;
    // An asset folder without fonts of its own (tests, tools) uses the one the build ships.
    if (!std::filesystem::exists(path)) path = std::string(BLASTBACK_ASSET_DIR) + RELATIVE;
    return Load(path);
}

float Font::ScaleForSize(float size) const { return stbtt_ScaleForMappingEmToPixels(&impl->info, size); }

int Font::GlyphIndex(uint32_t codepoint) const { return stbtt_FindGlyphIndex(&impl->info, static_cast<int>(codepoint)); }

float Font::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl->info, glyph, &advance, &bearing);
    return static_cast<float>(advance);
}

float Font::Kerning(int glyph, int nextGlyph) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl->info, glyph, nextGlyph));
}

Font::BitmapBox Font::GlyphBox(int glyph, float scale) const {
    BitmapBox b;
    stbtt_GetGlyphBitmapBox(&impl->info, glyph, scale, scale, &b.x0, &b.y0, &b.x1, &b.y1);
    return b;
}

void Font::RenderGlyph(int glyph, float scale, uint8_t* out, int width, int height, int stride) const {
    stbtt_MakeGlyphBitmap(&impl->info, out, width, height, stride, scale, scale, glyph);
}

}  // namespace engine
