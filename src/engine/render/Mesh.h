#pragma once
// Triangle meshes and the built-in shapes. Sizes follow the usual engine conventions: cube 1,
// sphere diameter 1, capsule and cylinder 2 high and 1 wide along y, plane 10 × 10 in x-z facing
// up, quad 1 × 1 in x-y facing the viewer (−z). Triangles wind counter-clockwise around their
// outward normal (right-hand rule).
#include "engine/render/Bounds.h"
#include "engine/render/NamedEnumCodec.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

template <>
struct EnumNames<PrimitiveType> {
    static constexpr std::array NAMES{"Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};
};
template <>
struct FieldCodec<PrimitiveType> : NamedEnumCodec<PrimitiveType> {};

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

class Mesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    Bounds GetBounds() const { return bounds; }
    void RecalculateBounds();

    // The shared built-in mesh of a shape (made once, never freed).
    static const Mesh& Primitive(PrimitiveType type);
    // A coarser version of a round shape for the shadow map (soft shadows hide the facets).
    static const Mesh& ShadowPrimitive(PrimitiveType type);
    static Mesh MakeCube();
    static Mesh MakeSphere(int longitude = 20, int latitude = 14);
    static Mesh MakeCapsule(int longitude = 20, int latitude = 14);
    static Mesh MakeCylinder(int segments = 20);
    static Mesh MakePlane(int cells = 10);
    static Mesh MakeQuad();

private:
    Bounds bounds;
};

}  // namespace engine
