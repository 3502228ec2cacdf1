#pragma once
// Triangles of one UI graphic in its local space (canvas units, y up), before they are placed on
// the screen. One texture per mesh; nullptr draws plain white.
#include "engine/core/Color.h"
#include "engine/render/UiPainter.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Texture;

struct UiMesh {
    const Texture* texture = nullptr;
    std::vector<UiVertex> vertices;  // a triangle list

    void Clear() {
        texture = nullptr;
        vertices.clear();
    }
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
    }
    // An axis-aligned quad from `min` to `max` with uv `uvMin` at min and `uvMax` at max.
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const Color& color) {
        UiVertex bl{min, uvMin, color}, tr{max, uvMax, color};
        UiVertex tl{{min.x, max.y}, {uvMin.x, uvMax.y}, color}, br{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
        AddTriangle(bl, tl, tr);
        AddTriangle(bl, tr, br);
    }
};

}  // namespace engine
