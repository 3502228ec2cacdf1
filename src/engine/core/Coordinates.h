#pragma once
// World coordinates: x along the course, y up, z forward (away from the viewer).
// A positive rotation about z turns x toward y (the usual right-hand rotation formulas).
// Euler angles are in degrees and are applied z first, then x, then y.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

inline constexpr glm::vec3 VEC_RIGHT{1, 0, 0};
inline constexpr glm::vec3 VEC_UP{0, 1, 0};
inline constexpr glm::vec3 VEC_FORWARD{0, 0, 1};

// Rotation of Euler angles (degrees), z first, then x, then y.
glm::quat EulerToQuat(const glm::vec3& degrees);
// Inverse of EulerToQuat; x in [-90, 90], y and z in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& q);
// Rotation of `degrees` about `axis` (normalised inside).
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// Spherical interpolation from `from` (t = 0) to `to` (t = 1) the shorter way round.
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t);

}  // namespace engine
