#include "engine/core/Coordinates.h"

#include "engine/core/Elementary.h"
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <limits>

namespace engine {

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    float half = glm::radians(degrees) * 0.5f;
    return glm::quat(math::Cos(half), glm::normalize(axis) * math::Sin(half));
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
    glm::quat end = to;
    float cosine = glm::dot(from, to);
    // The shorter way round.
    if (cosine < 0) {
        end = -to;
        cosine = -cosine;
    }
    // Nearly the same rotation: the sine below would be nearly zero.
    if (cosine > 1 - std::numeric_limits<float>::epsilon()) {
        return glm::quat(glm::mix(from.w, end.w, t), glm::mix(from.x, end.x, t), glm::mix(from.y, end.y, t),
                         glm::mix(from.z, end.z, t));
    }
    float angle = math::Acos(cosine);
    return (math::Sin((1 - t) * angle) * from + math::Sin(t * angle) * end) / math::Sin(angle);
}

glm::quat EulerToQuat(const glm::vec3& d) {
    // Applied to a vector in order z, x, y: q = qy * qx * qz.
    return AngleAxis(d.y, VEC_UP) * AngleAxis(d.x, VEC_RIGHT) * AngleAxis(d.z, VEC_FORWARD);
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    if (a >= 360.f - 1e-4f) a = 0;
    return a;
}

glm::vec3 QuatToEuler(const glm::quat& qIn) {
    glm::quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[col][row]. Row 1, col 2 gives -sin(x).
    float sx = -m[2][1];
    sx = std::fmax(-1.f, std::fmin(1.f, sx));
    float x = math::Asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = math::Atan2(m[2][0], m[2][2]);
        z = math::Atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        z = 0;
        y = math::Atan2(-m[0][2], m[0][0]);
    }
    return {glm::degrees(x), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace engine
