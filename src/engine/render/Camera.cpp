/*
 * Keeps each engine's list of enabled cameras and converts points between world, viewport and
 * screen. World points go through the view and projection matrices and then the pixel rectangle.
 * The way back inverts no matrix: ViewportPointAt rebuilds the point from the transform's axes and
 * the field of view or orthographic size. Both directions carry the distance along the forward
 * axis in z.
 */
#include "engine/render/Camera.h"

#include "engine/core/Elementary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct EnabledCameras {
    std::vector<Camera*> list;
};
std::vector<Camera*>& List(Engine& e) { return e.State<EnabledCameras>().list; }
}  // namespace

Camera::~Camera() {
    // The list holds raw pointers, so a camera destroyed while enabled must take itself out; this
    // needs its engine to be alive still.
    if (listed) OnDisable();
}

void Camera::OnEnable() {
    // A second entry would outlive OnDisable, which erases one.
    if (listed) return;
    List(OwnerEngine()).push_back(this);
    listed = true;
}

void Camera::OnDisable() {
    if (!listed) return;
    auto& list = List(OwnerEngine());
    list.erase(std::find(list.begin(), list.end(), this));
    listed = false;
}

Camera* Camera::Main() { return Main(Engine::Current()); }

Camera* Camera::Main(Engine& e) {
    auto& list = List(e);
    for (Camera* c : list)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return list.empty() ? nullptr : list.front();
}

// This is the live list, not a copy: enabling or disabling a camera while looping over it can
// invalidate the iteration.
const std::vector<Camera*>& Camera::AllCameras() { return List(Engine::Current()); }
const std::vector<Camera*>& Camera::AllCameras(Engine& e) { return List(e); }

glm::vec4 Camera::PixelRect() const {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // At least one pixel each way keeps Aspect and ScreenToViewportPoint from dividing by zero. On
    // a 1920x1080 screen, rect (0.5, 0, 0.5, 1) gives (960, 0, 960, 1080).
    return {rect.x * w, rect.y * h, std::max(rect.z * w, 1.f), std::max(rect.w * h, 1.f)};
}

float Camera::Aspect() const {
    glm::vec4 r = PixelRect();
    return r.z / r.w;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform* t = transform();
    // Our z points away from the viewer, the renderer's eye looks down −z: flip z.
    glm::mat4 world = glm::translate(glm::mat4(1), t->Position()) * glm::mat4_cast(t->Rotation());
    // The world matrix leaves out the object's scale, so scaling a camera does not distort its
    // view. A point 5 units ahead ends at z = -5.
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Far stays beyond near, as equal planes would divide by zero in the projection: near 0.3 with
    // far 0.1 uses 0.301.
    float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * Aspect();
        return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    float fov = std::clamp(fieldOfView, 1e-2f, 179.f);
    return glm::perspective(glm::radians(fov), Aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.f);
    float distance = glm::dot(world - transform()->Position(), transform()->Forward());
    // Behind a perspective camera w is negative and the point comes out mirrored; callers tell
    // by the negative distance in z.
    float w = std::abs(clip.w) < 1e-7f ? 1e-7f : clip.w;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, distance};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    glm::vec4 r = PixelRect();
    return {(screen.x - r.x) / r.z, (screen.y - r.y) / r.w, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    glm::vec4 r = PixelRect();
    return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

glm::vec3 Camera::ViewportPointAt(float vx, float vy, float distance) const {
    const Transform* t = transform();
    float nx = vx * 2.f - 1.f, ny = vy * 2.f - 1.f;
    glm::vec3 right = t->Right(), up = t->Up(), forward = t->Forward();
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * Aspect();
        return t->Position() + right * (nx * w) + up * (ny * h) + forward * distance;
    }
    // Screen points become world points and rays for game code, so this one is the simulation's tan.
    float tanHalf = math::Tan(glm::radians(std::clamp(fieldOfView, 1e-2f, 179.f)) * 0.5f);
    // Not normalised: its forward part stays 1, so distance is depth, not length along the line.
    // With a 90 degree field and aspect 1, the right edge (vx = 1) gives forward + right.
    glm::vec3 dir = forward + right * (nx * tanHalf * Aspect()) + up * (ny * tanHalf);
    return t->Position() + dir * distance;
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    return ViewportPointAt(viewport.x, viewport.y, viewport.z);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    glm::vec3 nearPoint = ViewportPointAt(viewport.x, viewport.y, nearClipPlane);
    // Two points one unit of depth apart give the direction for both projections; in orthographic
    // it is plain forward.
    glm::vec3 farPoint = ViewportPointAt(viewport.x, viewport.y, nearClipPlane + 1.f);
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
