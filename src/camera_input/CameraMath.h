#pragma once
// What the camera rigs share: smoothing by spherical interpolation and the view limits a 2D
// bounds map gives an orthographic camera.
#include <glm/vec3.hpp>

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace Framework::CameraInput {

// Directions seen from the origin interpolated on the sphere, lengths linearly; t clamped to [0, 1].
glm::vec3 SlerpPositions(const glm::vec3& from, const glm::vec3& to, float t);

// The view box of `camera` centred at the origin: (2 × size × aspect, 2 × size, 0).
glm::vec3 Camera2DViewSize(const engine::Camera& camera);

// Centre limits that keep the view inside the map: map min + half view, map max − half view on
// x and y; z takes the map's own.
void ViewLimits(const engine::SpriteRenderer& map, const engine::Camera& camera, glm::vec3& min, glm::vec3& max);

// x and y clamped into [min, max], the lower bound first, so min > max gives max.
glm::vec3 ClampXY(const glm::vec3& v, const glm::vec3& min, const glm::vec3& max);

}  // namespace Framework::CameraInput
