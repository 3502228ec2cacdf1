#pragma once
// PhysicsWorld's records of the enabled bodies, colliders and joints of the scene, each tied to its
// back-end handle. Private to PhysicsWorld.
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsHandles.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class Component;
class GameObject;
class JointBase;
class Rigidbody;
struct ShapeRecord;

class Transform;

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;  // the rigidbody's, kept as long as its object, so steps reach it directly
    BodyId handle;  // the component's
    BodyId sim;     // the back-end's
    std::vector<ShapeRecord*> parts;  // solid colliders, in the body's shape order
    std::vector<ShapeRecord*> triggers;
    uint64_t syncedVersion = 0;  // transform version the simulation last agreed with
    bool shapeDirty = true;      // built again at the next flush
    bool built = false;
    bool nested = false;  // has a body among its ancestors
    int depth = 0;
};

struct ShapeRecord {
    enum class State {
        Unresolved,  // waiting for the next flush to find its body
        Static,      // no body
        Part,        // a shape of its body
        Trigger,     // follows its body
    };
    Collider* collider = nullptr;
    ShapeId handle;
    ShapeId sim;  // null while unresolved
    State state = State::Unresolved;
    BodyRecord* body = nullptr;
    glm::vec3 builtScale{1};
    uint64_t syncedVersion = 0;  // Static: transform version; Part and Trigger: version relative to the body
    int layer = 0;
};

struct JointRecord {
    JointBase* joint = nullptr;
    JointId handle;
    JointId sim;
    bool abandoned = false;  // its connected body was destroyed
    bool driveDirty = false;
    bool warned = false;
};

struct PendingRecord {
    enum class Kind { Body, Collider, Joint };
    Kind kind = Kind::Body;
    Component* component = nullptr;
    BodyId body;
    ShapeId shape;
    JointId joint;
    glm::vec3 velocity{0};  // a body's first velocities
    glm::vec3 angularVelocity{0};
};

// One report to deliver, read out of the simulation before any is delivered.
struct Delivery {
    bool collision;
    bool enter;
    Collider* self;
    int32_t selfId;
    Collider* other;
    int32_t otherId;
    GameObject* receivers[2];
    int32_t receiverIds[2];
    int receiverCount;
    size_t collisionIndex;
};

// The reports of one step. Kept from step to step (collisions and their contact lists too, reused
// up to `used`), so reporting does not allocate.
struct ReportBuffers {
    std::vector<Delivery> deliveries;
    std::vector<Collision> collisions;
    size_t used = 0;
};

}  // namespace engine
