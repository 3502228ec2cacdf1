#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

// A rectangle of `size` around the collider's offset.
class BoxCollider2D : public Collider2D {
public:
    glm::vec2 Size() const { return size; }
    void SetSize(const glm::vec2& s);
    Collider2DShape Shape() const override;

private:
    friend void RegisterPhysics2DComponents();
    glm::vec2 size{1};
};

}  // namespace engine
