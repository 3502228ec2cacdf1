#pragma once
// What a physics back-end needs to know of a shape: its geometry at its object's scale, how it meets
// others, and its place among the shapes.
#include "engine/physics/ColliderShape.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

struct ShapeDescription {
    // The centre of the geometry is ignored: the shape sits at the pose it is placed at.
    ColliderShape geometry;
    glm::vec3 scale{1};
    bool trigger = false;
    float friction = 0.6f;
    float bounciness = 0;
    int layer = 0;  // 0..31, met through the world's layer table
    // Orders touching pairs and their reports: of two shapes the lower order is the pair's first.
    int32_t order = 0;
};

}  // namespace engine
