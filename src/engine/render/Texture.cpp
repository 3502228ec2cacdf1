/*
 * Builds RGBA images from raw pixels, alpha masks, files or a formula. Every factory ends in
 * SetPixels, which changes size, pixels and version together. The id taken at construction is
 * handed to GpuReleaseQueue on destruction.
 */
#include "engine/render/Texture.h"

#include "engine/data/DataError.h"
#include "engine/render/GpuReleaseQueue.h"
#include "engine/render/StbImage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {

namespace {
// The first id is 1, so 0 is never handed out.
uint64_t NextTextureId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

Texture::Texture() : id(NextTextureId()) {}

Texture::~Texture() { GpuReleaseQueue::ReleaseTexture(id); }

std::unique_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba) {
    auto t = std::make_unique<Texture>();
    t->SetPixels(width, height, rgba);
    return t;
}

std::unique_ptr<Texture> Texture::FromAlpha(int width, int height, const uint8_t* alpha) {
    // Negative sizes become 0 here, before the size_t cast would turn them into a huge count.
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
    if (alpha)
        for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) rgba[i * 4 + 3] = alpha[i];
    return FromPixels(width, height, rgba.data());
}

std::unique_ptr<Texture> Texture::LoadFile(const std::string& fullPath, const std::string& displayName) {
    if (!std::filesystem::exists(fullPath)) throw DataError(displayName, "", "texture file not found");
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    if (!stb::DecodeFile(fullPath, width, height, rgba, error))
        throw DataError(displayName, "", "cannot decode the image (" + error + ")");
    return FromPixels(width, height, rgba.data());
}

std::unique_ptr<Texture> Texture::SoftDisc(int size) {
    size = std::max(size, 2);
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 255);
    float half = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at the pixel centre so the disc is symmetric: with size 4, x = 0 gives (0.5
            // - 2) / 2 = -0.75.
            float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
            // The cap at 1 gives the corners, which lie outside the disc, zero alpha.
            float d = std::min(1.f, std::sqrt(dx * dx + dy * dy));
            // Halfway out, d = 0.5 gives a = 0.75 and an alpha of 0.5625 * 255, rounded to 143.
            float a = 1.f - d * d;
            rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(std::lround(a * a * 255.f));
        }
    auto t = FromPixels(size, size, rgba.data());
    t->wrap = TextureWrap::Clamp;
    return t;
}

// A non-null rgba must hold w * h * 4 bytes; null fills the image with opaque white.
void Texture::SetPixels(int w, int h, const uint8_t* rgba) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    size_t bytes = static_cast<size_t>(width) * height * 4;
    if (rgba)
        pixels.assign(rgba, rgba + bytes);
    else
        pixels.assign(bytes, 255);
    ++version;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

}  // namespace engine
