#include "engine/core/Coordinates.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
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
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        z = 0;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {glm::degrees(x), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace engine
