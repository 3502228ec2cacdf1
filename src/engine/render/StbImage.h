#pragma once
// PNG decoding and encoding (stb_image, stb_image_write), kept private to this file pair so other
// modules may embed their own stb implementations without clashing symbols.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::stb {

// Decodes an image file into RGBA8 rows top to bottom; false with `error` set on failure.
bool DecodeFile(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error);
// Writes RGBA8 rows (top to bottom) as a PNG; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace engine::stb
