#pragma once
// What the UI draws through: screen-space triangles, painted in submission order with alpha
// blending and no depth test, on top of the main camera's 3D picture.
#include "engine/core/Color.h"

#include <glm/vec2.hpp>

#include <cstddef>

namespace engine {

class Texture;

// One UI vertex. Positions are pixels with the origin at the top-left of the screen, y down;
// uv (0, 0) is the top-left pixel of the texture as its rows are stored, (1, 1) the bottom-right.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    Color color;
};

// Receives painted triangles: the GL back-end, or a recorder in tests.
class IUiTarget {
public:
    virtual ~IUiTarget() = default;
    virtual void DrawUiTriangles(const Texture* texture, const UiVertex* vertices, size_t count) = 0;
};

class UiPainter {
public:
    UiPainter(IUiTarget& target, glm::vec2 screenSize) : target(target), screenSize(screenSize) {}

    // Draws `count` vertices as a triangle list (count is a multiple of 3; a partial triangle at
    // the end is dropped). A null texture draws plain white, tinted by the vertex colours.
    void DrawTriangles(const Texture* texture, const UiVertex* vertices, size_t count);
    // Size of the screen in pixels.
    glm::vec2 ScreenSize() const { return screenSize; }

private:
    IUiTarget& target;
    glm::vec2 screenSize;
};

}  // namespace engine
