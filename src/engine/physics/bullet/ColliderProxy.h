#pragma once
// The back-end's record of one shape. Private to the physics back-end.
#include "engine/physics/PhysicsHandles.h"
#include "engine/physics/bullet/ProxyBase.h"

#include <btBulletCollisionCommon.h>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class BodyProxy;

class ColliderProxy : public ProxyBase {
public:
    enum class State {
        Detached,  // its body left the simulation
        Static,    // its own collision object, no body
        Part,      // a shape of its body
        Trigger,   // its own collision object that follows its body
    };

    ColliderProxy() : ProxyBase(Kind::Collider) {}

    int32_t id = 0;  // the description's order
    ShapeId handle;
    State state = State::Detached;
    BodyProxy* body = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // Static and Trigger
    btTransform localPose = btTransform::getIdentity();  // Part and Trigger: frame in the body's mass frame
    int layer = 0;
    bool trigger = false;
    float friction = 0.6f;
    float bounciness = 0;
    float volume = 0;

    uint32_t LayerBit() const { return 1u << layer; }
};

}  // namespace engine
