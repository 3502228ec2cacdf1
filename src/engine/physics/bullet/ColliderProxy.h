#pragma once
// The back-end's record of one enabled collider. Private to the physics back-end.
#include "engine/physics/PhysicsHandles.h"
#include "engine/physics/bullet/ProxyBase.h"

#include <btBulletCollisionCommon.h>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class Collider;
class BodyProxy;

class ColliderProxy : public ProxyBase {
public:
    enum class State {
        Unresolved,  // waiting for the next flush to find its body
        Static,      // its own collision object, no body
        Part,        // a shape of its body
        Trigger,     // its own collision object that follows its body
    };

    explicit ColliderProxy(Collider* c);

    Collider* collider;
    int32_t id;
    ShapeId handle;
    State state = State::Unresolved;
    BodyProxy* body = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // Static and Trigger
    btTransform localPose = btTransform::getIdentity();  // Part and Trigger: frame in the body's mass frame
    glm::vec3 builtScale{1};
    uint64_t syncedVersion = 0;  // Static: transform version; Part and Trigger: version relative to the body
    int layer = 0;
    bool trigger = false;
    float volume = 0;

    uint32_t LayerBit() const { return 1u << layer; }
};

}  // namespace engine
