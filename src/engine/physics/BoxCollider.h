#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full extents) around the collider's center.
class BoxCollider : public Collider {
public:
    glm::vec3 Size() const { return size; }
    void SetSize(const glm::vec3& s);
    ColliderShape Shape() const override;

private:
    friend void RegisterPhysicsComponents();
    glm::vec3 size{1};
};

}  // namespace engine
