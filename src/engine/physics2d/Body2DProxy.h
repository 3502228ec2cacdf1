#pragma once
// The 2D back-end's record of one enabled Rigidbody2D. Private to the 2D physics back-end.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine {

class Rigidbody2D;
class Collider2DProxy;

class Body2DProxy {
public:
    explicit Body2DProxy(Rigidbody2D* rb);

    Rigidbody2D* rigidbody;
    b2Body* body = nullptr;
    std::vector<Collider2DProxy*> parts;
    uint64_t syncedVersion = 0;
};

}  // namespace engine
