#pragma once
// Draws a texture as an upright quad in the x-y plane, facing the viewer. Its size in world
// units is the texture's pixel size / pixelsPerUnit, scaled by the transform; pivot at the centre.
#include "engine/render/RendererBase.h"

#include <glm/vec2.hpp>

namespace engine {

class Texture;

class SpriteRenderer : public RendererBase {
public:
    Texture* sprite = nullptr;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    // Size of the sprite in local units (1 × 1 without a sprite).
    glm::vec2 SpriteSize() const;
    // Local-to-world matrix of the unit quad that shows the sprite (size and flips included).
    glm::mat4 QuadMatrix() const;
    Bounds GetBounds() const override;

protected:
    const Material* BuiltInMaterial() const override;
};

}  // namespace engine
