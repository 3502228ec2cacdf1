#pragma once
// An RGBA8 image kept on the CPU; a render back-end uploads it on first use and again whenever
// its pixels change. Loaded from PNG files (assets/<path>.png) or made from pixels in code.
#include "engine/core/Color.h"
#include "engine/data/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Linear, Nearest };

class Texture : public Asset {
public:
    Texture();
    ~Texture() override;

    // A texture from `width` × `height` RGBA pixels, rows top to bottom.
    static std::unique_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba);
    // A white texture whose alpha is `alpha` (font atlases, masks).
    static std::unique_ptr<Texture> FromAlpha(int width, int height, const uint8_t* alpha);
    // Reads a PNG (or any format stb_image knows); throws DataError naming the file when it
    // cannot be read or decoded.
    static std::unique_ptr<Texture> LoadFile(const std::string& fullPath, const std::string& displayName);
    // A `size` × `size` white disc whose alpha falls off smoothly toward the rim (particles).
    static std::unique_ptr<Texture> SoftDisc(int size);

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    // Replaces the pixels (any size); the back-end re-uploads them.
    void SetPixels(int width, int height, const uint8_t* rgba);
    // Pixel at (x, y), y counted from the top row.
    Color GetPixel(int x, int y) const;

    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Linear;
    // World units of a sprite made from this texture: size in pixels / pixelsPerUnit.
    float pixelsPerUnit = 100.f;

    // Identity for back-end caches (never reused) and a counter bumped on every pixel change.
    uint64_t Id() const { return id; }
    uint64_t Version() const { return version; }

private:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    uint64_t id;
    uint64_t version = 1;
};

}  // namespace engine
