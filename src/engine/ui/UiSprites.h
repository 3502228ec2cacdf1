#pragma once
// The UI's own sprites, drawn in code at start-up (white shapes with smooth edges, tinted by the
// image colour): rounded panels that nine-slice, circles, rings and icons. They are registered
// as texture assets "UI/<Name>", so scene files name them as {"asset": "UI/RoundedPanel"}.
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture;

class UiSprites {
public:
    // Adds every sprite to Resources (again after its cache was cleared with an engine).
    static void RegisterAssets();
    // The sprite names, without the "UI/" folder.
    static const std::vector<std::string>& Names();
    // Draws one sprite; false for an unknown name.
    static bool Draw(const std::string& name, int& width, int& height, std::vector<uint8_t>& rgba);
    // Slice borders in pixels (left, bottom, right, top) of a registered sprite; zero for others.
    static glm::vec4 BorderOf(const Texture* texture);
};

}  // namespace engine
