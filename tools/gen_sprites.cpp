// Draws the game's texture sheets as PNG files:
//   gen_sprites <output folder>
// FlagWave.png: the finish flag waving, a 4 × 4 flip-book of 16 frames (left to right, rows from
// the top down), each frame a checkered flag bent by a travelling wave with its shading.
// The output is the same on every run, so the files need not be stored.
#include "engine/render/PixelBuffer.h"
#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int TILE = 64;
constexpr int TILES = 4;
constexpr int FRAMES = TILES * TILES;

void Put(engine::PixelBuffer& sheet, int x, int y, double r, double g, double b) {
    uint8_t* p = &sheet.rgba[(static_cast<size_t>(y) * sheet.width + x) * 4];
    p[0] = static_cast<uint8_t>(std::clamp(r, 0.0, 1.0) * 255 + 0.5);
    p[1] = static_cast<uint8_t>(std::clamp(g, 0.0, 1.0) * 255 + 0.5);
    p[2] = static_cast<uint8_t>(std::clamp(b, 0.0, 1.0) * 255 + 0.5);
    p[3] = 255;
}

// One frame: the cloth is fixed at the pole (u = 0) and the wave grows toward the free end.
void DrawFlagFrame(engine::PixelBuffer& sheet, int frame) {
    int ox = (frame % TILES) * TILE, oy = (frame / TILES) * TILE;
    double phase = 2 * PI * frame / FRAMES;
    for (int y = 0; y < TILE; ++y) {
        for (int x = 0; x < TILE; ++x) {
            double u = (x + 0.5) / TILE, v = (y + 0.5) / TILE;
            double wave = std::sin(u * 2.5 * PI - phase);
            // The cloth's rows shift with the wave, more so toward the free end.
            double bend = 0.08 * u * wave;
            double cv = v + bend;
            int check = (static_cast<int>(std::floor(u * 6)) + static_cast<int>(std::floor(cv * 4))) & 1;
            double base = check ? 0.95 : 0.12;
            // Light falls on the crests and misses the troughs.
            double shade = 0.8 + 0.2 * std::cos(u * 2.5 * PI - phase) * std::min(1.0, u * 3);
            Put(sheet, ox + x, oy + y, base * shade, base * shade, base * shade * 1.02);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_sprites <output folder>\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    engine::PixelBuffer sheet;
    sheet.width = sheet.height = TILE * TILES;
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
    for (int f = 0; f < FRAMES; ++f) DrawFlagFrame(sheet, f);
    return engine::ScreenCapture::WritePng((dir / "FlagWave.png").string(), sheet) ? 0 : 1;
}
