/*
 * Starts a collider's record and picks the body that carries its fixture: the owning body's, or
 * its own static one.
 */
#include "engine/physics2d/Collider2DProxy.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Body2DProxy.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

Collider2DProxy::Collider2DProxy(Collider2D* c)
    : collider(c), id(c->GetInstanceID()), layer(c->gameObject()->Layer()) {}

b2Body* Collider2DProxy::Host() const { return body ? body->body : ownBody; }

}  // namespace engine
