/*
 * Turns a sprite's pixel size into the matrix and bounds of its quad. QuadMatrix scales by
 * SpriteSize, and GetBounds uses QuadMatrix, so bounds follow size and flips.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

glm::vec2 SpriteRenderer::SpriteSize() const {
    if (!sprite || sprite->Width() == 0 || sprite->Height() == 0) return {1, 1};
    // The lower limit keeps zero from dividing and a negative value from mirroring the quad.
    float ppu = std::max(sprite->pixelsPerUnit, 1e-4f);
    return {sprite->Width() / ppu, sprite->Height() / ppu};
}

glm::mat4 SpriteRenderer::QuadMatrix() const {
    glm::vec2 size = SpriteSize();
    glm::vec3 scale{size.x * (flipX ? -1.f : 1.f), size.y * (flipY ? -1.f : 1.f), 1.f};
    return WorldMatrix() * glm::scale(glm::mat4(1), scale);
}

Bounds SpriteRenderer::GetBounds() const { return Mesh::Primitive(PrimitiveType::Quad).GetBounds().Transformed(QuadMatrix()); }

const Material* SpriteRenderer::BuiltInMaterial() const { return Material::DefaultSprite(); }

}  // namespace engine
