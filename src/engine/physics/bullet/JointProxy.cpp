/*
 * Starts a joint's record with its component and instance id.
 */
#include "engine/physics/bullet/JointProxy.h"

#include "engine/physics/JointBase.h"

namespace engine {

JointProxy::JointProxy(JointBase* j) : joint(j), id(j->GetInstanceID()) {}

}  // namespace engine
