/*
 * Generates the primitive shapes and caches them. Each Make function adds vertices, then the
 * triangles that index them, and computes the bounds last from the finished vertices. Vertices
 * must come first because AddTriangle reads their positions and normals to choose the winding.
 * Round shapes are described as rings and stitched by AddRings and AddGrid. Primitive and
 * ShadowPrimitive return references to function statics, built on first use and alive until the
 * program ends.
 */
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float PI = glm::pi<float>();

uint32_t AddVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    m.vertices.push_back({p, n, uv});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Adds a triangle, turned so it winds counter-clockwise around its vertices' normals. Generators
// then need not track winding by hand on every surface.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const auto& va = m.vertices[a];
    const auto& vb = m.vertices[b];
    const auto& vc = m.vertices[c];
    glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // The cross product's length is twice the triangle's area, and the dot product squares it, so
    // the limit corresponds to a length of 1e-7.
    if (glm::dot(face, face) < 1e-14f) return;  // degenerate (poles): nothing to draw
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Grid of (cols+1) × (rows+1) vertices starting at `first`, two triangles per cell.
void AddGrid(Mesh& m, uint32_t first, int cols, int rows) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Vertices lie row by row. With first = 0 and cols = 2, the cell r = 1, c = 0 has the
            // corners 3, 4, 6 and 7 and yields the triangles 3, 4, 7 and 3, 7, 6.
            uint32_t i0 = first + r * (cols + 1) + c;
            uint32_t i1 = i0 + 1, i2 = i0 + cols + 1, i3 = i2 + 1;
            AddTriangle(m, i0, i1, i3);
            AddTriangle(m, i0, i3, i2);
        }
}

// Rings of a round shape around y: `rings` holds (height, radius, normal y, normal radial, v).
struct RingSpec {
    float y, radius, ny, nr, v;
};

// Each ring gets longitude + 1 vertices. The last one repeats the first position with u = 0
// instead of 1; without this seam the whole texture would be squeezed backwards into the final
// segment.
void AddRings(Mesh& m, const std::vector<RingSpec>& rings, int longitude) {
    uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (const RingSpec& ring : rings)
        for (int j = 0; j <= longitude; ++j) {
            float phi = 2 * PI * j / longitude;
            glm::vec3 radial{std::cos(phi), 0, std::sin(phi)};
            glm::vec3 n = glm::normalize(radial * ring.nr + glm::vec3(0, ring.ny, 0));
            AddVertex(m, radial * ring.radius + glm::vec3(0, ring.y, 0), n, {1.f - float(j) / longitude, ring.v});
        }
    AddGrid(m, first, longitude, static_cast<int>(rings.size()) - 1);
}

}  // namespace

void Mesh::RecalculateBounds() {
    // Without vertices there is no first position to start from, so the bounds fall back to their
    // default.
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    glm::vec3 lo = vertices[0].position, hi = lo;
    for (auto& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds = Bounds::FromMinMax(lo, hi);
}

const Mesh& Mesh::Primitive(PrimitiveType type) {
    // The enum value is the index, so this order has to follow PrimitiveType. A value outside the
    // array makes at() throw std::out_of_range.
    static const std::array<Mesh, 6> meshes{MakeCube(), MakeSphere(), MakeCapsule(), MakeCylinder(), MakePlane(), MakeQuad()};
    return meshes.at(static_cast<size_t>(type));
}

const Mesh& Mesh::ShadowPrimitive(PrimitiveType type) {
    // Round shapes get their own meshes with 10 segments around; the sphere has 7 rings of 11
    // vertices, 77 in all. The flat shapes reuse the normal primitive.
    static const Mesh sphere = MakeSphere(10, 6), capsule = MakeCapsule(10, 6), cylinder = MakeCylinder(10);
    switch (type) {
    case PrimitiveType::Sphere: return sphere;
    case PrimitiveType::Capsule: return capsule;
    case PrimitiveType::Cylinder: return cylinder;
    default: return Primitive(type);
    }
}

Mesh Mesh::MakeCube() {
    Mesh m;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // u and v span the face so that u × v = n; the texture sits upright on the side faces.
        glm::vec3 v = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, n.y) : glm::vec3(0, 1, 0);
        // For n = (1, 0, 0), v is (0, 1, 0) and u becomes (0, 0, -1), so the first corner is (0.5,
        // -0.5, 0.5). Each face has four vertices of its own, because cube corners shared between
        // faces could not hold three different normals.
        glm::vec3 u = glm::cross(v, n);
        glm::vec3 c = n * 0.5f;
        uint32_t first = static_cast<uint32_t>(m.vertices.size());
        AddVertex(m, c - u * 0.5f - v * 0.5f, n, {0, 0});
        AddVertex(m, c + u * 0.5f - v * 0.5f, n, {1, 0});
        AddVertex(m, c + u * 0.5f + v * 0.5f, n, {1, 1});
        AddVertex(m, c - u * 0.5f + v * 0.5f, n, {0, 1});
        AddTriangle(m, first, first + 1, first + 2);
        AddTriangle(m, first, first + 2, first + 3);
    }
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::MakeSphere(int longitude, int latitude) {
    Mesh m;
    std::vector<RingSpec> rings;
    // Runs from the top pole, where y = 0.5 and v = 1, to the bottom pole, where y = -0.5 and v =
    // 0. On a unit sphere the normal is the position's direction, so the same sine and cosine
    // serve both.
    for (int i = 0; i <= latitude; ++i) {
        float theta = PI * i / latitude;
        float ny = std::cos(theta), nr = std::sin(theta);
        rings.push_back({0.5f * ny, 0.5f * nr, ny, nr, 1.f - float(i) / latitude});
    }
    AddRings(m, rings, longitude);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::MakeCapsule(int longitude, int latitude) {
    Mesh m;
    std::vector<RingSpec> rings;
    // An even latitude puts ring half on the equator. With latitude 6, i = 3 adds two rings of
    // radius 0.5, at y = 0.5 and y = -0.5, for 8 rings in total.
    int half = latitude / 2;
    // Two hemispheres of radius 0.5 centred at y = ±0.5; the equator ring is doubled so the
    // straight middle part joins them.
    for (int i = 0; i <= latitude; ++i) {
        float theta = PI * i / latitude;
        float ny = std::cos(theta), nr = std::sin(theta);
        if (i <= half) rings.push_back({0.5f + 0.5f * ny, 0.5f * nr, ny, nr, 0});
        if (i >= half) rings.push_back({-0.5f + 0.5f * ny, 0.5f * nr, ny, nr, 0});
    }
    // v follows the height over the full range -1..1 so the texture runs evenly across caps and
    // middle: y = 0.5 gives 0.75 and y = -0.5 gives 0.25.
    for (auto& r : rings) r.v = (r.y + 1.f) * 0.5f;
    AddRings(m, rings, longitude);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::MakeCylinder(int segments) {
    Mesh m;
    // These two rings make only the side, with normals pointing outward. The caps below add their
    // own rim vertices, since they need flat normals up or down.
    AddRings(m, {{1, 0.5f, 0, 1, 1}, {-1, 0.5f, 0, 1, 0}}, segments);
    for (float side : {1.f, -1.f}) {
        glm::vec3 n{0, side, 0};
        uint32_t centre = AddVertex(m, {0, side, 0}, n, {0.5f, 0.5f});
        uint32_t first = static_cast<uint32_t>(m.vertices.size());
        // The extra rim vertex closes the fan: with 10 segments, the last triangle uses first + 9
        // and first + 10.
        for (int j = 0; j <= segments; ++j) {
            float phi = 2 * PI * j / segments;
            glm::vec2 d{std::cos(phi), std::sin(phi)};
            AddVertex(m, {d.x * 0.5f, side, d.y * 0.5f}, n, {0.5f + d.x * 0.5f, 0.5f + d.y * 0.5f});
        }
        for (int j = 0; j < segments; ++j) AddTriangle(m, centre, first + j, first + j + 1);
    }
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::MakePlane(int cells) {
    Mesh m;
    // Rows on the outside and columns inside give the vertex order AddGrid expects. The plane is
    // 10 x 10 units around the origin, so with 10 cells the first vertex is at (-5, 0, -5) and
    // each cell is one unit wide.
    for (int r = 0; r <= cells; ++r)
        for (int c = 0; c <= cells; ++c) {
            float u = float(c) / cells, v = float(r) / cells;
            AddVertex(m, {(u - 0.5f) * 10.f, 0, (v - 0.5f) * 10.f}, {0, 1, 0}, {u, v});
        }
    AddGrid(m, 0, cells, cells);
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::MakeQuad() {
    Mesh m;
    glm::vec3 n{0, 0, -1};
    AddVertex(m, {-0.5f, -0.5f, 0}, n, {0, 0});
    AddVertex(m, {0.5f, -0.5f, 0}, n, {1, 0});
    AddVertex(m, {0.5f, 0.5f, 0}, n, {1, 1});
    AddVertex(m, {-0.5f, 0.5f, 0}, n, {0, 1});
    // The quad faces -z, while the corners 0, 1, 2 wind around +z. AddTriangle therefore stores
    // them as 0, 2, 1.
    AddTriangle(m, 0, 1, 2);
    AddTriangle(m, 0, 2, 3);
    m.RecalculateBounds();
    return m;
}

}  // namespace engine
