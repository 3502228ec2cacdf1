/*
 * Describes the 3D physics components to the shared registry as named fields, giving plain numbers
 * a lowest and a highest value. One call does all the work: it takes the registry once, then
 * chains Field calls onto each Register. Collider and JointBase are registered as types of their
 * own, and the concrete colliders and joints point to them through Base, so the shared fields are
 * written down once.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsComponents() {
    // A finite ceiling for quantities with no natural maximum, such as mass, drag or a spring.
    constexpr double BIG = 1e9;
    auto& r = ComponentRegistry::Get();
    // Mass starts at 1e-6, so zero lies outside its range, while both drags may be exactly 0. The
    // constraints range ends at FreezeAll, so a flag combination above it would need a wider bound
    // here. The default sleep delay is also the upper bound: the range leaves room to shorten it,
    // not to lengthen it.
    r.Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass, 1e-6, BIG)
        .Field("drag", &Rigidbody::drag, 0, BIG)
        .Field("angularDrag", &Rigidbody::angularDrag, 0, BIG)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity, 0, BIG)
        .Field("constraints", &Rigidbody::constraints, 0, static_cast<double>(RigidbodyConstraints::FreezeAll))
        .Field("sleepThreshold", &Rigidbody::sleepThreshold, 0, BIG)
        .Field("sleepDelay", &Rigidbody::sleepDelay, 0, Rigidbody::DEFAULT_SLEEP_DELAY);

    // Registered ahead of the box, sphere and capsule, which name it as their base. Bounciness
    // stays within 0 to 1; friction may go above 1.
    r.Register<Collider>("Collider")
        .Field("center", &Collider::center)
        .Field("isTrigger", &Collider::isTrigger)
        .Field("friction", &Collider::friction, 0, BIG)
        .Field("bounciness", &Collider::bounciness, 0, 1);
    // The size is given without bounds, unlike the radius and height of the other shapes.
    r.Register<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
    r.Register<SphereCollider>("SphereCollider").Base<Collider>().Field("radius", &SphereCollider::radius, 0, BIG);
    r.Register<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::radius, 0, BIG)
        .Field("height", &CapsuleCollider::height, 0, BIG)
        .Field("direction", &CapsuleCollider::direction, 0, 2);

    // Comes before the three joints that build on it.
    r.Register<JointBase>("JointBase")
        .Field("connectedBody", &JointBase::connectedBody)
        .Field("anchor", &JointBase::anchor)
        .Field("enableCollision", &JointBase::enableCollision);
    // Adds no fields of its own to those of JointBase.
    r.Register<FixedJoint>("FixedJoint").Base<JointBase>();
    // Twist has a signed low and high limit, while each swing is a single size from 0 to 180. The
    // names slerpDriveSpring and slerpDriveDamper differ from the members they reach, so renaming
    // a member need not change the registered name.
    r.Register<CharacterJoint>("CharacterJoint")
        .Base<JointBase>()
        .Field("axis", &CharacterJoint::axis)
        .Field("swingAxis", &CharacterJoint::swingAxis)
        .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit, -180, 180)
        .Field("highTwistLimit", &CharacterJoint::highTwistLimit, -180, 180)
        .Field("swing1Limit", &CharacterJoint::swing1Limit, 0, 180)
        .Field("swing2Limit", &CharacterJoint::swing2Limit, 0, 180)
        .Field("swingCone", &CharacterJoint::swingCone)
        .Field("targetRotation", &CharacterJoint::targetRotation)
        .Field("slerpDriveSpring", &CharacterJoint::slerpSpring, 0, BIG)
        .Field("slerpDriveDamper", &CharacterJoint::slerpDamper, 0, BIG);
    // Upper bound of the six motion fields. A motion value numbered above Free would fall outside
    // their range.
    constexpr double FREE = static_cast<double>(ConfigurableJointMotion::Free);
    // Only the angular X axis has separate low and high limits; angular Y and Z have one limit
    // each, which cannot be negative.
    r.Register<ConfigurableJoint>("ConfigurableJoint")
        .Base<JointBase>()
        .Field("axis", &ConfigurableJoint::axis)
        .Field("secondaryAxis", &ConfigurableJoint::secondaryAxis)
        .Field("xMotion", &ConfigurableJoint::xMotion, 0, FREE)
        .Field("yMotion", &ConfigurableJoint::yMotion, 0, FREE)
        .Field("zMotion", &ConfigurableJoint::zMotion, 0, FREE)
        .Field("angularXMotion", &ConfigurableJoint::angularXMotion, 0, FREE)
        .Field("angularYMotion", &ConfigurableJoint::angularYMotion, 0, FREE)
        .Field("angularZMotion", &ConfigurableJoint::angularZMotion, 0, FREE)
        .Field("linearLimit", &ConfigurableJoint::linearLimit, 0, BIG)
        .Field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit, -180, 180)
        .Field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit, -180, 180)
        .Field("angularYLimit", &ConfigurableJoint::angularYLimit, 0, 180)
        .Field("angularZLimit", &ConfigurableJoint::angularZLimit, 0, 180)
        .Field("targetRotation", &ConfigurableJoint::targetRotation)
        .Field("slerpDriveSpring", &ConfigurableJoint::slerpSpring, 0, BIG)
        .Field("slerpDriveDamper", &ConfigurableJoint::slerpDamper, 0, BIG);
}

}  // namespace engine
