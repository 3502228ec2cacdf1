#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around the collider's center; the largest scale axis scales its radius.
class SphereCollider : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float r);
    ColliderShape Shape() const override;

private:
    friend void RegisterPhysicsComponents();
    float radius = 0.5f;
};

}  // namespace engine
