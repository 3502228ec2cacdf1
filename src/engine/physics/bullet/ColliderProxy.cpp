/*
 * Fills a collider's back-end record from its component, copying instance id, layer and trigger
 * flag once, at construction.
 */
#include "engine/physics/bullet/ColliderProxy.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

ColliderProxy::ColliderProxy(Collider* c)
    : ProxyBase(Kind::Collider), collider(c), id(c->GetInstanceID()), layer(c->gameObject()->Layer()),
      trigger(c->IsTrigger()) {}

}  // namespace engine
