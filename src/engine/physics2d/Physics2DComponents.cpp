/*
 * Describes the 2D components to the component registry: each field gets a name, a pointer to the
 * member and, for some numbers, a lower and upper bound. The members are named directly, not
 * through their setters.
 */
#include "engine/physics2d/Physics2DComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

void RegisterPhysics2DComponents() {
    constexpr double BIG = 1e9;
    auto& r = ComponentRegistry::Get();
    // The lower bound for mass is the same floor that SetMass and ApplyMass use.
    r.Register<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType, 0, static_cast<double>(RigidbodyType2D::Static))
        .Field("mass", &Rigidbody2D::mass, 1e-6, BIG)
        .Field("gravityScale", &Rigidbody2D::gravityScale, -BIG, BIG)
        .Field("drag", &Rigidbody2D::drag, 0, BIG)
        .Field("angularDrag", &Rigidbody2D::angularDrag, 0, BIG)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation);
    // The shared fields are described once here; the box and circle entries name this one as their
    // base.
    r.Register<Collider2D>("Collider2D")
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("friction", &Collider2D::friction, 0, BIG);
    r.Register<BoxCollider2D>("BoxCollider2D").Base<Collider2D>().Field("size", &BoxCollider2D::size);
    r.Register<CircleCollider2D>("CircleCollider2D").Base<Collider2D>().Field("radius", &CircleCollider2D::radius, 0, BIG);
}

}  // namespace engine
