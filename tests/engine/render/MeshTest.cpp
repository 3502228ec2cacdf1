/*
 * Checks the built-in meshes against a table of their sizes and, triangle by triangle, against
 * their own normals, then the reading of shape names and numbers from scene data. The geometry
 * tests ask Mesh::Primitive for each row of SHAPES, so a further shape is covered once it has a
 * row.
 */
#include "engine/render/Mesh.h"

#include "engine/data/DataError.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Shape {
    PrimitiveType type;
    glm::vec3 size;
    // True for shapes that enclose a volume around the origin; the plane and the quad have no
    // inside.
    bool closed;
};

const Shape SHAPES[] = {
    {PrimitiveType::Cube, {1, 1, 1}, true},       {PrimitiveType::Sphere, {1, 1, 1}, true},
    {PrimitiveType::Capsule, {1, 2, 1}, true},    {PrimitiveType::Cylinder, {1, 2, 1}, true},
    {PrimitiveType::Plane, {10, 0, 10}, false},   {PrimitiveType::Quad, {1, 1, 0}, false},
};

TEST(MeshTest, BuiltInShapesHaveTheirUsualSizes) {
    for (const Shape& s : SHAPES) {
        const Mesh& m = Mesh::Primitive(s.type);
        glm::vec3 size = m.GetBounds().Size();
        EXPECT_LT(glm::length(size - s.size), 1e-3f) << EnumName(s.type);
        EXPECT_LT(glm::length(m.GetBounds().center), 1e-4f) << EnumName(s.type);
        EXPECT_EQ(m.indices.size() % 3, 0u);
    }
}

TEST(MeshTest, TrianglesWindCounterClockwiseAroundOutwardNormals) {
    for (const Shape& s : SHAPES) {
        const Mesh& m = Mesh::Primitive(s.type);
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex& a = m.vertices.at(m.indices[i]);
            const MeshVertex& b = m.vertices.at(m.indices[i + 1]);
            const MeshVertex& c = m.vertices.at(m.indices[i + 2]);
            // The cross product of two edges points the way the winding a, b, c faces. Its length
            // is twice the triangle's area, so zero means that corners coincide or lie on one
            // line.
            glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            ASSERT_GT(glm::length(face), 0.f) << EnumName(s.type) << " has a degenerate triangle";
            EXPECT_GT(glm::dot(face, a.normal), 0.f) << EnumName(s.type) << " triangle " << i / 3;
            if (s.closed) {
                // In a convex shape centred on the origin, a corner's position points outward. For
                // the flat shapes this product would be 0, hence the condition.
                EXPECT_GT(glm::dot(face, a.position), 0.f) << EnumName(s.type) << " faces inward at " << i / 3;
            }
        }
        for (const MeshVertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f) << EnumName(s.type);
    }
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Plane).vertices[0].normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad).vertices[0].normal, glm::vec3(0, 0, -1));
}

TEST(MeshTest, SceneFilesNameShapesInAnyCase) {
    LoadContext ctx("Scenes/X.json");
    PrimitiveType t = PrimitiveType::Cube;
    FieldCodec<PrimitiveType>::Read(t, "sphere", ctx, "/p");
    EXPECT_EQ(t, PrimitiveType::Sphere);
    // Numbers count from 0 in the order of the names: Cube is 0, so 4 is Plane, and the 6 rejected
    // below is one past Quad.
    FieldCodec<PrimitiveType>::Read(t, 4, ctx, "/p");
    EXPECT_EQ(t, PrimitiveType::Plane);
    struct Bad {
        nlohmann::json value;
        const char* message;
    } bad[] = {
        {"Cone", "Scenes/X.json: /p: unknown value \"Cone\"; expected one of Cube, Sphere, Capsule, Cylinder, Plane, Quad"},
        {6, "Scenes/X.json: /p: value 6 names none of Cube"},
        {true, "Scenes/X.json: /p: expected one of Cube"},
    };
    for (const Bad& b : bad) {
        try {
            FieldCodec<PrimitiveType>::Read(t, b.value, ctx, "/p");
            ADD_FAILURE() << b.value.dump() << " accepted";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
