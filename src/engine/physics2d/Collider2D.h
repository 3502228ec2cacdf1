#pragma once
// Base of the 2D colliders, on the x-y plane of their object. A collider with no Rigidbody2D on its
// object or an ancestor is static. Works once a Physics2DWorld has been added to the engine (found
// with Engine::Current().FindSystem<Physics2DWorld>()).
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace engine {

class Physics2DWorld;
class Physics2DWorldImpl;
class Collider2DProxy;
class Rigidbody2D;

// A 2D collider's geometry in its object's frame, before the object's scale.
struct Collider2DShape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    glm::vec2 offset{0};
    glm::vec2 size{1};
    float radius = 0.5f;
};

class Collider2D : public Component {
public:
    glm::vec2 Offset() const { return offset; }
    void SetOffset(const glm::vec2& o);
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool trigger);
    float Friction() const { return friction; }
    void SetFriction(float f);

    Rigidbody2D* AttachedRigidbody() const;
    // World position of the collider's centre.
    glm::vec2 WorldCenter() const;
    // Whether the world point lies inside the collider (false when not in a world).
    bool OverlapPoint(const glm::vec2& point) const;

    virtual Collider2DShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void GeometryChanged();

private:
    friend class Physics2DWorldImpl;
    friend void RegisterPhysics2DComponents();

    glm::vec2 offset{0};
    bool isTrigger = false;
    float friction = 0.4f;

    Physics2DWorld* world = nullptr;
    Collider2DProxy* proxy = nullptr;
};

}  // namespace engine
