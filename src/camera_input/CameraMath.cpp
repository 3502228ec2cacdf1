/*
 * Holds the stateless arithmetic behind the follow and scroll rigs. ViewLimits shrinks a map's
 * area by half the view, and ClampXY then holds a camera centre inside the result; SlerpPositions
 * gives the smoothed step toward a goal.
 */
#include "camera_input/CameraMath.h"

#include "engine/core/Elementary.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Framework::CameraInput {

// Direction and length are blended apart. From (2, 0, 0) to (0, 4, 0) at t = 0.5 the length is 3
// and the direction 45 degrees, giving about (2.12, 2.12, 0).
glm::vec3 SlerpPositions(const glm::vec3& from, const glm::vec3& to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    float lenFrom = glm::length(from), lenTo = glm::length(to);
    float len = lenFrom + (lenTo - lenFrom) * t;
    // A point at the origin has no direction, and normalizing it would divide by zero, so the step
    // is a straight line.
    if (lenFrom < 1e-6f || lenTo < 1e-6f) return from + (to - from) * t;
    glm::vec3 a = from / lenFrom, b = to / lenTo;
    // Rounding can push the dot product just past 1, where the arc cosine is undefined.
    float cosAngle = std::clamp(glm::dot(a, b), -1.f, 1.f);
    float angle = engine::math::Acos(cosAngle);
    glm::vec3 dir;
    // For nearly equal directions sin(angle) approaches 0 and the general formula below would
    // divide by it.
    if (angle < 1e-5f) {
        dir = glm::normalize(a + (b - a) * t);
    } else if (std::abs(static_cast<float>(M_PI) - angle) < 1e-5f) {
        // Opposite directions: any great circle will do; turn through an axis square to `a`.
        glm::vec3 axis = std::abs(a.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // Removing the part of `axis` along `a` leaves a vector square to it. The axis was picked
        // to be far from parallel to `a`, so the rest is long enough to normalize.
        glm::vec3 ortho = glm::normalize(axis - a * glm::dot(axis, a));
        dir = a * engine::math::Cos(angle * t) + ortho * engine::math::Sin(angle * t);
    } else {
        float s = engine::math::Sin(angle);
        dir = a * (engine::math::Sin((1 - t) * angle) / s) + b * (engine::math::Sin(t * angle) / s);
    }
    return dir * len;
}

glm::vec3 Camera2DViewSize(const engine::Camera& camera) {
    float size = camera.orthographicSize;
    return {2.f * size * camera.Aspect(), 2.f * size, 0.f};
}

void ViewLimits(const engine::SpriteRenderer& map, const engine::Camera& camera, glm::vec3& min, glm::vec3& max) {
    engine::Bounds area = map.GetBounds();
    // A map from x = -10 to 10 with a view 6 wide gives centres from -7 to 7. A map narrower than
    // the view gives min > max, and ClampXY then settles on max.
    glm::vec3 half = Camera2DViewSize(camera) * 0.5f;
    min = {area.Min().x + half.x, area.Min().y + half.y, area.Min().z};
    max = {area.Max().x - half.x, area.Max().y - half.y, area.Max().z};
}

glm::vec3 ClampXY(const glm::vec3& v, const glm::vec3& min, const glm::vec3& max) {
    glm::vec3 out = v;
    out.x = std::min(std::max(v.x, min.x), max.x);
    out.y = std::min(std::max(v.y, min.y), max.y);
    return out;
}

}  // namespace Framework::CameraInput
