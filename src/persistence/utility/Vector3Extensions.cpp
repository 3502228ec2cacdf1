/*
 * Computes centres, clamps and random points for 3D vectors, mostly by treating x, y and z
 * independently. The centre functions all lead to the header's template, which handles the empty
 * collection.
 */
#include "persistence/utility/Vector3Extensions.h"

#include "engine/core/Random.h"
#include "persistence/utility/AngleHelper.h"

#include <algorithm>
#include <cmath>

namespace Framework::Utility {

namespace {

// The argument order matters for NaN: std::max(min, val) then returns min, so a NaN component
// comes out as min. With min 5 and max 1 both inner results are at least 5, and the answer is 5.
float ClampComponent(float val, float min, float max) { return std::min(std::max(min, max), std::max(min, val)); }

}  // namespace

glm::vec3 Vector3Extensions::CentreOrDefault(const glm::vec3& defaultPoint, const std::vector<glm::vec3>& points) {
    // The type is spelled out because T cannot be deduced from a lambda passed as a std::function.
    return CentreOrDefault<glm::vec3>(defaultPoint, points, [](const glm::vec3& p) { return p; });
}

glm::vec3 Vector3Extensions::Centre(const std::vector<glm::vec3>& points) { return CentreOrDefault(glm::vec3(0.0f), points); }

glm::vec3 Vector3Extensions::Clamp(const glm::vec3& val, const glm::vec3& min, const glm::vec3& max) {
    return {ClampComponent(val.x, min.x, max.x), ClampComponent(val.y, min.y, max.y), ClampComponent(val.z, min.z, max.z)};
}

glm::vec3 Vector3Extensions::ClampAngle(const glm::vec3& alpha, const glm::vec3& min, const glm::vec3& max) {
    return {AngleHelper::Clamp(alpha.x, min.x, max.x), AngleHelper::Clamp(alpha.y, min.y, max.y),
            AngleHelper::Clamp(alpha.z, min.z, max.z)};
}

glm::vec3 Vector3Extensions::RandomInArea(const glm::vec3& size) {
    // Each component is drawn separately, so a size of 4 gives x from -2 to 2.
    float x = engine::Random::Range(-size.x / 2, size.x / 2);
    float y = engine::Random::Range(-size.y / 2, size.y / 2);
    float z = engine::Random::Range(-size.z / 2, size.z / 2);
    return {x, y, z};
}

glm::vec3 Vector3Extensions::Abs(const glm::vec3& val) { return {std::fabs(val.x), std::fabs(val.y), std::fabs(val.z)}; }

}  // namespace Framework::Utility
