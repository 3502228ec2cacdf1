#include "engine/ui/Font.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace engine {

// FreeType checks what it reads against the data it was given, so a damaged file gives errors
// instead of reads outside it. A face is not safe to use from two threads at once: one lock each.
struct Font::Impl {
    std::vector<unsigned char> data;  // the face reads from it for as long as it lives
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::mutex mutex;

    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    // The glyph's outline in font units in the face's slot; nullptr when it cannot be read.
    FT_Outline* LoadOutline(int glyph) {
        if (glyph < 0 || glyph >= face->num_glyphs) return nullptr;
        if (FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
            return nullptr;
        if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;
        return &face->glyph->outline;
    }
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

uint32_t ReadU32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// A cut-off file is the common damage: say which table it cut, before FreeType is asked (it
// would drop such a table quietly, or report only that something is missing).
std::string CheckTableDirectory(const std::vector<unsigned char>& data) {
    if (data.size() < 12) return "shorter than a font's header (" + std::to_string(data.size()) + " bytes)";
    uint32_t tag = ReadU32(data.data());
    if (tag == 0x74746366u) return "";  // a collection: its own directory, left to FreeType
    size_t tables = size_t(data[4]) << 8 | data[5];
    if (12 + 16 * tables > data.size()) return "the table directory runs past the end of the file";
    for (size_t i = 0; i < tables; ++i) {
        const unsigned char* entry = data.data() + 12 + 16 * i;
        uint64_t end = uint64_t(ReadU32(entry + 8)) + ReadU32(entry + 12);
        if (end > data.size())
            return "table \"" + std::string(reinterpret_cast<const char*>(entry), 4) + "\" runs past the end of the file (" +
                   std::to_string(end) + " of " + std::to_string(data.size()) + " bytes)";
    }
    return "";
}

int FloorToInt(double v) { return static_cast<int>(std::clamp(std::floor(v), -1e6, 1e6)); }
int CeilToInt(double v) { return static_cast<int>(std::clamp(std::ceil(v), -1e6, 1e6)); }

// The pixel box of an outline in font units drawn at `scale`, y down from the baseline.
Font::BitmapBox BoxOf(const FT_Outline& outline, float scale) {
    if (outline.n_points == 0) return {};
    FT_BBox c;
    FT_Outline_Get_CBox(&outline, &c);
    return {FloorToInt(double(c.xMin) * scale), FloorToInt(-double(c.yMax) * scale), CeilToInt(double(c.xMax) * scale),
            CeilToInt(-double(c.yMin) * scale)};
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
    std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    slot = FromBytes(std::move(data), error);
    if (!slot) Log::Error(fmt::format("{}: {}; texts using it are not drawn", fullPath, error));
    return slot;
}

std::shared_ptr<const Font> Font::FromBytes(std::vector<unsigned char> data, std::string& error) {
    error = CheckTableDirectory(data);
    if (!error.empty()) {
        error = "damaged font: " + error;
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    Impl& f = *font->impl;
    f.data = std::move(data);
    if (FT_Init_FreeType(&f.library)) {
        error = "the font library cannot start";
        return nullptr;
    }
    FT_Error failed = FT_New_Memory_Face(f.library, f.data.data(), static_cast<FT_Long>(f.data.size()), 0, &f.face);
    if (failed) {
        const char* why = FT_Error_String(failed);
        error = std::string("not a font that can be read (") + (why ? why : "error " + std::to_string(failed)) + ")";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(f.face) || f.face->units_per_EM == 0) {
        error = "not an outline font";
        return nullptr;
    }
    // The horizontal header's metrics; the line gap is what the line height leaves.
    float ascent = f.face->ascender, descent = f.face->descender;
    font->metrics = {ascent, descent, std::max(0.f, static_cast<float>(f.face->height) - (ascent - descent))};
    return font;
}

std::shared_ptr<const Font> Font::Default() {
    static const std::string RELATIVE = "/Fonts/DejaVuSans.ttf";
    static const std::string BUILT_IN = BLASTBACK_ASSET_DIR;
    // Remembered for the asset folder it was found for: each label asks on its first layout, which
    // may come in play (a panel shown).
    static std::mutex mutex;
    static std::string foundFor;
    static std::shared_ptr<const Font> found;
    const std::string& dir = Engine::CurrentOrNull() ? Engine::Current().AssetDir() : BUILT_IN;
    std::lock_guard lock(mutex);
    if (found && dir == foundFor) return found;
    std::string path = dir + RELATIVE;
    // An asset folder without fonts of its own (tests, tools) uses the one the build ships.
    if (!std::filesystem::exists(path)) path = BUILT_IN + RELATIVE;
    found = Load(path);
    foundFor = dir;
    return found;
}

float Font::ScaleForSize(float size) const { return size / static_cast<float>(impl->face->units_per_EM); }

int Font::GlyphIndex(uint32_t codepoint) const {
    std::lock_guard lock(impl->mutex);
    return static_cast<int>(FT_Get_Char_Index(impl->face, codepoint));
}

float Font::Advance(int glyph) const {
    std::lock_guard lock(impl->mutex);
    FT_Fixed advance = 0;
    if (glyph < 0 || glyph >= impl->face->num_glyphs ||
        FT_Get_Advance(impl->face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE, &advance))
        return 0;
    return static_cast<float>(advance);
}

float Font::Kerning(int glyph, int nextGlyph) const {
    std::lock_guard lock(impl->mutex);
    if (!FT_HAS_KERNING(impl->face) || glyph < 0 || nextGlyph < 0) return 0;
    FT_Vector kern{};
    if (FT_Get_Kerning(impl->face, static_cast<FT_UInt>(glyph), static_cast<FT_UInt>(nextGlyph), FT_KERNING_UNSCALED, &kern))
        return 0;
    return static_cast<float>(kern.x);
}

Font::BitmapBox Font::GlyphBox(int glyph, float scale) const {
    std::lock_guard lock(impl->mutex);
    FT_Outline* outline = impl->LoadOutline(glyph);
    return outline ? BoxOf(*outline, scale) : BitmapBox{};
}

void Font::RenderGlyph(int glyph, float scale, uint8_t* out, int width, int height, int stride) const {
    for (int row = 0; row < height; ++row) std::memset(out + static_cast<size_t>(row) * stride, 0, static_cast<size_t>(width));
    std::lock_guard lock(impl->mutex);
    FT_Outline* outline = impl->LoadOutline(glyph);
    if (!outline || width <= 0 || height <= 0) return;
    BitmapBox box = BoxOf(*outline, scale);
    // Font units to 26.6 pixels, then the box's top-left corner to the bitmap's.
    FT_Fixed s = static_cast<FT_Fixed>(std::llround(double(scale) * 65536.0 * 64.0));
    FT_Matrix m{s, 0, 0, s};
    FT_Outline_Transform(outline, &m);
    FT_Outline_Translate(outline, -static_cast<FT_Pos>(box.x0) * 64, static_cast<FT_Pos>(box.y1) * 64);
    FT_Bitmap target{};
    target.rows = static_cast<unsigned>(height);
    target.width = static_cast<unsigned>(width);
    target.pitch = stride;
    target.buffer = out;
    target.pixel_mode = FT_PIXEL_MODE_GRAY;
    target.num_grays = 256;
    FT_Outline_Get_Bitmap(impl->library, outline, &target);
}

}  // namespace engine
