/*
 * Ties a proxy to its component; the Box2D body starts null.
 */
#include "engine/physics2d/Body2DProxy.h"

namespace engine {

Body2DProxy::Body2DProxy(Rigidbody2D* rb) : rigidbody(rb) {}

}  // namespace engine
