#pragma once
// Pans a 2D camera by dragging: the world point grabbed at the press stays under the finger.
// A drag starts only on the bounds map's colliders and never over UI, unless the press is on an
// ignored layer (a collider that lets the drag start over UI).
#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace Framework::CameraInput {

class TouchCameraScroll : public engine::Component {
public:
    uint32_t collisionLayerMask = 0xFFFFFFFFu;
    uint32_t ingonreLayerMask = 0;
    engine::SpriteRenderer* boundsMap = nullptr;
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};
    glm::vec2 mousePos{0.f};
    glm::vec2 prevMousePos{0.f};
    bool clicked = false;
    engine::Camera* mainCamera = nullptr;

    void Start() override;
    void Update() override;
    void CalculateBounds();
    glm::vec3 Camera2DBounds() const;
    bool PointOnBoundMap();
    bool isIgnoredLayer();

private:
    glm::vec2 PointerWorld() const;
    // Exactly one collider of `mask` at the pointer's world point.
    bool OneColliderAtPointer(uint32_t mask);
    void Move(const glm::vec2& w);
};

}  // namespace Framework::CameraInput
