/*
 * Stores a box as centre and half-size and derives its corners on demand; growing it goes through
 * the corners and back, while a transform works on centre and extents directly.
 */
#pragma once
// An axis-aligned box: centre and half-size (extents).
#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0};

    Bounds() = default;
    Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {(lo + hi) * 0.5f, hi - lo}; }

    glm::vec3 Size() const { return extents * 2.f; }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    bool Contains(const glm::vec3& p) const {
        return glm::all(glm::lessThanEqual(glm::abs(p - center), extents));
    }
    // A default box is the single point at the origin, so growing one keeps the origin inside it.
    void Encapsulate(const glm::vec3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
    // The box around this box after `m` (rotation, scale and translation).
    Bounds Transformed(const glm::mat4& m) const {
        glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.f));
        glm::vec3 e{0};
        // Absolute columns add up the reach whatever their signs: a quarter turn about z makes
        // extents (1, 2, 3) into (2, 1, 3).
        for (int i = 0; i < 3; ++i) e += glm::abs(glm::vec3(m[i])) * extents[i];
        Bounds b;
        b.center = c;
        b.extents = e;
        return b;
    }
};

}  // namespace engine
