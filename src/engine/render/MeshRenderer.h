#pragma once
// Draws a built-in mesh with its material: {"type": "MeshRenderer", "mesh": "Cube",
// "material": {"asset": "Materials/Red"}}.
#include "engine/render/Mesh.h"
#include "engine/render/RendererBase.h"

namespace engine {

class MeshRenderer : public RendererBase {
public:
    PrimitiveType mesh = PrimitiveType::Cube;

    const Mesh& GetMesh() const { return Mesh::Primitive(mesh); }
    Bounds GetBounds() const override;
};

}  // namespace engine
