#pragma once
// Follows a target (or a position) on x and y with smoothing, keeping the view inside an
// optional bounds map. Off until SetTarget or SetTargetPos.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Framework::CameraInput {

class Camera2DFollow : public engine::Component {
public:
    engine::Camera* targetCamera = nullptr;
    engine::GameObject* target = nullptr;
    float Smooth = 0.5f;
    glm::vec3 offset{0.f};
    glm::vec3 targetPos{0.f};
    engine::SpriteRenderer* boundsMap = nullptr;
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};
    bool isActive = false;

    glm::vec3 BoarderMin() const { return min; }
    void SetBoarderMin(const glm::vec3& v) { min = v; }
    glm::vec3 BoarderMax() const { return max; }
    void SetBoarderMax(const glm::vec3& v) { max = v; }

    void Awake() override;
    void LateUpdate() override;

    void SetTarget(engine::GameObject* newTarget);
    void SetTargetPos(const glm::vec3& position);
    void ClearTarget();
    void CalculateBounds();
    glm::vec3 Camera2DBounds() const;
    glm::vec3 MoveInside(const glm::vec3& current, const glm::vec3& min, const glm::vec3& max) const;
};

}  // namespace Framework::CameraInput
