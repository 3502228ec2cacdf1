#pragma once
// The 2D back-end's record of one enabled collider. Private to the 2D physics back-end.
#include <box2d/box2d.h>
#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

class Collider2D;
class Body2DProxy;

class Collider2DProxy {
public:
    explicit Collider2DProxy(Collider2D* c);

    Collider2D* collider;
    int32_t id;
    Body2DProxy* body = nullptr;    // owning body, nullptr when static
    b2Body* ownBody = nullptr;      // the static body a static collider lives on
    b2Fixture* fixture = nullptr;
    int layer = 0;
    uint64_t syncedVersion = 0;     // static: transform version; part: version relative to the body
    glm::vec3 builtScale{1};

    b2Body* Host() const;
};

}  // namespace engine
