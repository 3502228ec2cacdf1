#pragma once
// Rasterised glyphs packed into one texture, made on first use for each font, glyph and pixel
// size; the ten digits of a font and size come all at once with its first glyph, so a counter
// that changes in play takes nothing from the heap. When the texture is full it grows once, and after that starts over empty (the epoch
// changes, so meshes built from the old places are rebuilt).
#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Font;
class Texture;

class GlyphAtlas {
public:
    struct Glyph {
        glm::vec2 uvMin{0.f}, uvMax{0.f};  // uv of the top-left and bottom-right corners
        int x0 = 0, y0 = 0;                 // top-left of the bitmap from the pen, pixels, y down
        int width = 0, height = 0;          // zero for blank glyphs (spaces)
    };

    explicit GlyphAtlas(int initialSize = 1024, int maxSize = 2048);
    ~GlyphAtlas();

    // The glyph at `pixelSize` (em height in pixels).
    Glyph Get(const Font& font, int glyph, int pixelSize);
    // The texture with every glyph handed out so far (uploads what changed).
    const Texture* GetTexture();
    // The same texture object without bringing its pixels up to date (meshes refer to it while
    // glyphs are still being added; GetTexture before drawing).
    const Texture* TextureHandle();
    uint64_t Epoch() const { return epoch; }
    int Size() const { return size; }

private:
    struct Key {
        uint64_t font;
        int glyph;
        int pixelSize;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()(k.font * 1000003u ^ (static_cast<uint64_t>(k.glyph) << 20) ^ k.pixelSize);
        }
    };

    Glyph Rasterise(const Font& font, int glyph, int pixelSize);
    bool Place(int width, int height, int& x, int& y);
    void Grow();
    void Reset();

    int size;
    int maxSize;
    std::vector<uint8_t> alpha;
    std::unordered_map<Key, Glyph, KeyHash> glyphs;
    // Table nodes made with the atlas and given back when it is cleared: a glyph met for the first
    // time in play (a panel's label shown) takes nothing from the heap.
    std::vector<std::unordered_map<Key, Glyph, KeyHash>::node_type> spareNodes;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    std::unique_ptr<Texture> texture;
    // The pixels handed to the texture, kept so an upload takes no memory.
    std::vector<uint8_t> rgba;
    bool dirty = true;
    uint64_t epoch = 0;
};

}  // namespace engine
