/*
 * A record keeps its component and that component's instance id, and is never kinematic before its
 * Bullet body exists.
 */
#include "engine/physics/bullet/BodyProxy.h"

#include "engine/physics/Rigidbody.h"

namespace engine {

BodyProxy::BodyProxy(Rigidbody* rb) : ProxyBase(Kind::Body), rigidbody(rb), id(rb->GetInstanceID()) {}

bool BodyProxy::IsKinematic() const { return body && body->isKinematicObject(); }

}  // namespace engine
