#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

// A circle around the collider's offset; the larger of the x and y scales scales its radius.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius; }
    void SetRadius(float r);
    Collider2DShape Shape() const override;

private:
    friend void RegisterPhysics2DComponents();
    float radius = 0.5f;
};

}  // namespace engine
