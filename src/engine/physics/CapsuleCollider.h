#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along a local axis (direction 0 = x, 1 = y, 2 = z); height is end to end, caps included.
class CapsuleCollider : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float r);
    float Height() const { return height; }
    void SetHeight(float h);
    int Direction() const { return direction; }
    void SetDirection(int axis);
    ColliderShape Shape() const override;

private:
    friend void RegisterPhysicsComponents();
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
};

}  // namespace engine
