#pragma once
// A view into the scene. Screen points are pixels from the bottom-left corner of the screen
// (x right, y up); their z is the distance in front of the camera along its forward axis.
// Viewport points are the same with 0..1 across the camera's rectangle.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/render/NamedEnumCodec.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::array NAMES{"Skybox", "SolidColor", "Depth", "Nothing"};
};
template <>
struct FieldCodec<CameraClearFlags> : NamedEnumCodec<CameraClearFlags> {};

class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.f;  // vertical, degrees
    float orthographicSize = 5.f;  // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    float depth = 0;  // cameras draw in ascending depth
    int cullingMask = -1;  // layers drawn (bit per layer)
    glm::vec4 rect{0, 0, 1, 1};  // viewport x, y, width, height as fractions of the screen

    // The first enabled camera tagged "MainCamera", else the first enabled camera; nullptr
    // when there is none.
    static Camera* Main();
    static Camera* Main(Engine& e);
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();
    static const std::vector<Camera*>& AllCameras(Engine& e);

    // Viewport in pixels (x, y from the bottom-left, width, height).
    glm::vec4 PixelRect() const;
    float PixelWidth() const { return PixelRect().z; }
    float PixelHeight() const { return PixelRect().w; }
    float Aspect() const;

    // World to the renderer's eye space (x right, y up, looking down −z).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // Ray from the near plane through a screen point (z ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const { return ScreenPointToRay(glm::vec3(screen, 0)); }
    Ray ViewportPointToRay(const glm::vec3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    // Point at `distance` in front of the camera along the line through viewport point (vx, vy).
    glm::vec3 ViewportPointAt(float vx, float vy, float distance) const;
    bool listed = false;
};

}  // namespace engine
