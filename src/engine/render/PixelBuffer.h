#pragma once
// A read-back picture: RGBA8 rows from the top of the screen down.
#include "engine/core/Color.h"

#include <cstdint>
#include <vector>

namespace engine {

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool Empty() const { return rgba.empty(); }
    // Pixel at (x, y), y counted from the top; clear outside the picture.
    Color At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }
};

}  // namespace engine
