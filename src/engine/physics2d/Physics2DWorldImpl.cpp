/*
 * Keeps Box2D bodies and fixtures matched to the enabled colliders and rigidbodies. Each component
 * has a proxy here, and a collider's fixture sits on its owning body, or on a static body of its
 * own when it has none. A step pushes changed transforms in, simulates, then writes awake dynamic
 * bodies back; stored transform versions tell game code's moves from the step's own writes.
 * Queries start from fixtures and find the collider through the fixture's user data.
 */
#include "engine/physics2d/Physics2DWorldImpl.h"

#include "engine/core/Coordinates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyMembership.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float DEG = 3.14159265358979f / 180.f;
// Smallest half size or radius given to a fixture, so a zero size or scale still leaves some
// extent. It is also the margin around a queried point.
constexpr float MIN_EXTENT = 1e-4f;

// Position on the plane and turn about z of an object.
b2Transform PoseOf(const Transform* t) {
    glm::vec3 p = t->Position();
    // The turn is the angle of the object's rotated x axis on the plane: a right vector of (0, 1,
    // 0) gives atan2(1, 0), a quarter turn.
    glm::vec3 right = t->Rotation() * VEC_RIGHT;
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(std::atan2(right.y, right.x)));
}

glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

bool Finite(const b2Transform& t) { return t.p.IsValid() && std::isfinite(t.q.s) && std::isfinite(t.q.c); }

class PointQuery : public b2QueryCallback {
public:
    explicit PointQuery(std::vector<b2Fixture*>& out) : out(out) {}
    bool ReportFixture(b2Fixture* f) override {
        out.push_back(f);
        // Returning true carries on to the next fixture; false would end the query.
        return true;
    }
    std::vector<b2Fixture*>& out;
};

class RayQuery : public b2RayCastCallback {
public:
    struct Hit {
        b2Fixture* fixture;
        b2Vec2 point, normal;
        float fraction;
    };
    explicit RayQuery(std::vector<Hit>& out) : out(out) {}
    // Returning 1 leaves the ray at full length. Box2D reports hits in no particular order, so the
    // caller has to sort them.
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        out.push_back({f, point, normal, fraction});
        return 1;  // every hit is wanted
    }
    std::vector<Hit>& out;
};

}  // namespace

Physics2DWorldImpl::Physics2DWorldImpl(Physics2DWorld& owner, const PhysicsSettings& settings)
    : owner(owner), layers(settings.layers), world(b2Vec2(settings.gravity.x, settings.gravity.y)) {
    // Without this b2World would use its default filter and the layer table would have no effect.
    world.SetContactFilter(this);
}

Physics2DWorldImpl::~Physics2DWorldImpl() {
    // The b2World frees its bodies itself; components must not reach back into it.
    for (auto& c : colliders) {
        c->collider->proxy = nullptr;
        c->collider->world = nullptr;
    }
    for (auto& b : bodies) {
        b->rigidbody->proxy = nullptr;
        b->rigidbody->world = nullptr;
    }
}

Collider2DProxy* Physics2DWorldImpl::ProxyOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2DProxy*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// The layer table can only forbid a pair. A pair it lets through must still pass Box2D's own
// filter.
bool Physics2DWorldImpl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2DProxy* pa = ProxyOf(a);
    Collider2DProxy* pb = ProxyOf(b);
    if (pa && pb && !layers.Collides(pa->layer, pb->layer)) return false;
    return b2ContactFilter::ShouldCollide(a, b);
}

// ---------------------------------------------------------------- registration

void Physics2DWorldImpl::AdoptExisting() {
    // Components enabled before this world was added to the engine join it now, bodies first.
    adopted = true;
    // Colliders wait until the bodies are in, so that OwnerBodyOf can find their body and each is
    // attached just once.
    std::vector<Collider2D*> waiting;
    BodyMembership::ForEachEnabledComponent([&](Component* comp) {
        if (auto* rb = dynamic_cast<Rigidbody2D*>(comp); rb && !rb->world) {
            rb->world = &owner;
            AddBody(rb);
        } else if (auto* c = dynamic_cast<Collider2D*>(comp); c && !c->world) {
            waiting.push_back(c);
        }
    });
    for (Collider2D* c : waiting) {
        if (c->world) continue;
        c->world = &owner;
        AddCollider(c);
    }
}

Body2DProxy* Physics2DWorldImpl::OwnerBodyOf(Collider2D* c) const {
    // A rigidbody that is not in the world has no proxy and yields null here, so it is not offered
    // as an owner.
    return BodyMembership::OwnerOf<Rigidbody2D>(c->transform(), [](const Rigidbody2D* rb) { return rb ? rb->proxy : nullptr; });
}

void Physics2DWorldImpl::AddCollider(Collider2D* c) {
    if (c->proxy) return;
    colliders.push_back(std::make_unique<Collider2DProxy>(c));
    c->proxy = colliders.back().get();
    Attach(*c->proxy);
}

void Physics2DWorldImpl::RemoveCollider(Collider2D* c) {
    Collider2DProxy* p = c->proxy;
    if (!p) return;
    // Detach needs the record to find the fixture and its host, so it comes before the erase that
    // destroys the record.
    Detach(*p);
    c->proxy = nullptr;
    colliders.erase(std::find_if(colliders.begin(), colliders.end(), [p](auto& x) { return x.get() == p; }));
}

void Physics2DWorldImpl::ColliderChanged(Collider2D* c) {
    if (!c->proxy) return;
    // Taking the collider off and putting it back builds a new fixture, and also looks up its
    // layer and owning body afresh.
    Detach(*c->proxy);
    Attach(*c->proxy);
}

// Finds the collider's host, creating a static body if no rigidbody owns it, and then builds the
// fixture there. The record must be detached beforehand, or its old fixture and body would be lost
// from view.
void Physics2DWorldImpl::Attach(Collider2DProxy& c) {
    Transform* t = c.collider->transform();
    c.layer = c.collider->gameObject()->Layer();
    c.body = OwnerBodyOf(c.collider);
    if (!c.body) {
        b2BodyDef def;
        b2Transform pose = PoseOf(t);
        def.type = b2_staticBody;
        def.position = pose.p;
        def.angle = pose.q.GetAngle();
        c.ownBody = world.CreateBody(&def);
        c.syncedVersion = t->Version();
    } else {
        c.body->parts.push_back(&c);
        // The difference stays the same when both versions rise together: 12 over 10 stores 2, and
        // so does 13 over 11, so Step keeps the fixture. Unsigned wrap-around does no harm, as the
        // values are only compared for equality.
        c.syncedVersion = t->Version() - c.body->rigidbody->transform()->Version();
    }
    BuildFixture(c);
    // Creating a fixture makes Box2D work out the body's mass from density again, so the wanted
    // mass has to be put back.
    if (c.body) ApplyMass(*c.body);
}

void Physics2DWorldImpl::Detach(Collider2DProxy& c) {
    // The fixture goes first, because Host reads the body pointers that are cleared further down
    // and destroying a body frees its fixtures too.
    if (c.fixture) c.Host()->DestroyFixture(c.fixture);
    c.fixture = nullptr;
    if (c.ownBody) world.DestroyBody(c.ownBody);
    c.ownBody = nullptr;
    if (c.body) {
        std::erase(c.body->parts, &c);
        ApplyMass(*c.body);
    }
    c.body = nullptr;
}

// Expects the host to be in place and the old fixture to be gone. Shapes are stored in the host's
// frame with the scale already applied, so a change of scale needs a new fixture.
void Physics2DWorldImpl::BuildFixture(Collider2DProxy& c) {
    Collider2D* col = c.collider;
    Transform* t = col->transform();
    Collider2DShape g = col->Shape();
    c.builtScale = t->LossyScale();
    glm::vec2 s = glm::abs(glm::vec2(c.builtScale));
    // The collider's centre and turn in its host body's frame.
    glm::vec3 centre = t->TransformPoint(glm::vec3(g.offset, 0));
    b2Body* host = c.Host();
    // The centre is taken to world space and back into the host's frame, so the host must already
    // be at its current pose.
    b2Vec2 local = host->GetLocalPoint(b2Vec2(centre.x, centre.y));
    float angle = PoseOf(t).q.GetAngle() - host->GetAngle();

    // CreateFixture clones the shape, so these locals need not outlive the call.
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (g.kind == Collider2DShape::Kind::Box) {
        // Absolute values let mirrored objects through: size (2, 1) at scale (-3, 1) gives half
        // sizes (3, 0.5).
        glm::vec2 half = glm::max(glm::abs(g.size) * s * 0.5f, glm::vec2(MIN_EXTENT));
        box.SetAsBox(half.x, half.y, local, angle);
        def.shape = &box;
    } else {
        circle.m_p = local;
        // A circle stays round under uneven scale: radius 0.5 at scale (2, 3) becomes 1.5.
        circle.m_radius = std::max(std::abs(g.radius) * std::max(s.x, s.y), MIN_EXTENT);
        def.shape = &circle;
    }
    // Equal density shares mass out by area. ApplyMass later scales the total, so only the
    // proportions matter.
    def.density = 1;
    def.friction = col->Friction();
    def.isSensor = col->IsTrigger();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture = host->CreateFixture(&def);
}

void Physics2DWorldImpl::AddBody(Rigidbody2D* rb) {
    if (rb->proxy) return;
    bodies.push_back(std::make_unique<Body2DProxy>(rb));
    Body2DProxy& b = *bodies.back();
    // Set before the colliders below are examined, since OwnerBodyOf finds a body through this
    // pointer.
    rb->proxy = &b;
    Transform* t = rb->transform();
    b2BodyDef def;
    b2Transform pose = PoseOf(t);
    def.position = pose.p;
    def.angle = pose.q.GetAngle();
    // Velocities set before the body was live are handed over here. The angular one is kept in
    // degrees per second, so 180 becomes about 3.14 radians.
    def.linearVelocity = b2Vec2(rb->velocity.x, rb->velocity.y);
    def.angularVelocity = rb->angularVelocity * DEG;
    b.body = world.CreateBody(&def);
    b.syncedVersion = t->Version();
    ApplySettings(b);
    // Colliders on and below it that were static, or parts of a body further up, are its own now.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>())
        if (c->proxy && OwnerBodyOf(c) != c->proxy->body) {
            Detach(*c->proxy);
            Attach(*c->proxy);
        }
    // Also covers a body that gained no colliders, for which no Attach has set the mass.
    ApplyMass(b);
}

void Physics2DWorldImpl::RemoveBody(Rigidbody2D* rb) {
    Body2DProxy* b = rb->proxy;
    if (!b) return;
    // A copy is needed because Detach erases entries from b->parts. The parts come off before the
    // body is destroyed, as that would free their fixtures with it.
    std::vector<Collider2DProxy*> parts = b->parts;
    for (Collider2DProxy* p : parts) Detach(*p);
    world.DestroyBody(b->body);
    // Must be null before the parts are attached again, or OwnerBodyOf would still find this body.
    rb->proxy = nullptr;
    // A body that is enabled again starts at rest unless a velocity is set in between.
    rb->velocity = glm::vec2(0);
    rb->angularVelocity = 0;
    bodies.erase(std::find_if(bodies.begin(), bodies.end(), [b](auto& x) { return x.get() == b; }));
    // Its colliders fall back to static, or to a body further up.
    for (Collider2DProxy* p : parts) Attach(*p);
}

void Physics2DWorldImpl::BodySettingsChanged(Rigidbody2D* rb) {
    if (!rb->proxy) return;
    ApplySettings(*rb->proxy);
    // Comes after the settings because changing the type or fixed rotation makes Box2D reset the
    // mass data.
    ApplyMass(*rb->proxy);
}

void Physics2DWorldImpl::ApplySettings(Body2DProxy& b) {
    Rigidbody2D* rb = b.rigidbody;
    switch (rb->BodyType()) {
        case RigidbodyType2D::Dynamic: b.body->SetType(b2_dynamicBody); break;
        case RigidbodyType2D::Kinematic: b.body->SetType(b2_kinematicBody); break;
        case RigidbodyType2D::Static: b.body->SetType(b2_staticBody); break;
    }
    b.body->SetGravityScale(rb->GravityScale());
    b.body->SetLinearDamping(rb->Drag());
    b.body->SetAngularDamping(rb->AngularDrag());
    b.body->SetFixedRotation(rb->FreezeRotation());
}

void Physics2DWorldImpl::ApplyMass(Body2DProxy& b) {
    // Static and kinematic bodies have no mass in Box2D. One that turns dynamic later gets its
    // mass through BodySettingsChanged.
    if (b.body->GetType() != b2_dynamicBody) return;
    // Box2D spreads mass by density; the body's mass setting scales it to the wanted total.
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    float mass = std::max(b.rigidbody->Mass(), 1e-6f);
    if (b.parts.empty() || md.mass <= 0) {
        md.center.SetZero();
        // Box2D would leave a body without fixtures with no rotational inertia, so torque could
        // not turn it. This is the inertia of a solid unit square, m(1 + 1) / 12.
        md.I = mass / 6;
    } else {
        // Inertia grows in proportion to mass: fixtures with mass 4 and inertia 2 on a body set to
        // 10 give 2 * 10 / 4 = 5. Both Box2D calls measure it about the body's origin, so no shift
        // is needed.
        md.I *= mass / md.mass;
    }
    md.mass = mass;
    b.body->SetMassData(&md);
}

// ---------------------------------------------------------------- step

void Physics2DWorldImpl::Step(float dt) {
    if (!adopted) AdoptExisting();
    // Written this way round so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    for (auto& c : colliders) {
        int layer = c->collider->gameObject()->Layer();
        if (layer != c->layer) {
            c->layer = layer;
            // Contacts that already exist are not checked against the layer table again until the
            // fixture is refiltered.
            c->fixture->Refilter();
        }
        Transform* t = c->collider->transform();
        if (c->ownBody && t->Version() != c->syncedVersion) {
            // A static collider moved (or rescaled) by game code.
            c->syncedVersion = t->Version();
            b2Transform pose = PoseOf(t);
            if (!Finite(pose)) continue;  // a non-finite place is not followed
            c->ownBody->SetTransform(pose.p, pose.q.GetAngle());
            // A plain move needs no new fixture, because the shape is held relative to its body.
            if (t->LossyScale() != c->builtScale) {
                c->ownBody->DestroyFixture(c->fixture);
                BuildFixture(*c);
            }
        }
    }
    for (auto& b : bodies) {
        Transform* t = b->rigidbody->transform();
        uint64_t v = t->Version();
        if (v != b->syncedVersion) {
            b2Transform pose = PoseOf(t);
            if (Finite(pose)) b->body->SetTransform(pose.p, pose.q.GetAngle());
            // SetTransform does not wake a sleeping body, which would then not react to its new
            // surroundings.
            b->body->SetAwake(true);
            b->syncedVersion = v;
        }
        // Parts moved within the body, or rescaled: rebuild their fixtures.
        for (Collider2DProxy* p : b->parts) {
            Transform* pt = p->collider->transform();
            uint64_t rel = pt->Version() - v;
            if (rel == p->syncedVersion && pt->LossyScale() == p->builtScale) continue;
            p->syncedVersion = rel;
            // The body has its new pose by now, which BuildFixture relies on to place the part.
            b->body->DestroyFixture(p->fixture);
            BuildFixture(*p);
            ApplyMass(*b);
        }
    }
    world.Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    for (auto& b : bodies) {
        if (b->body->GetType() != b2_dynamicBody || !b->body->IsAwake()) continue;
        Transform* t = b->rigidbody->transform();
        b2Vec2 p = b->body->GetPosition();
        // The simulation knows only the plane, so the object keeps its z. Dividing by DEG turns
        // radians into degrees.
        t->SetPositionAndRotation({p.x, p.y, t->Position().z}, AngleAxis(b->body->GetAngle() / DEG, VEC_FORWARD));
        // Read after the write, so that the next step does not take this change for a move by game
        // code.
        b->syncedVersion = t->Version();
    }
}

// ---------------------------------------------------------------- queries

glm::vec2 Physics2DWorldImpl::Gravity() const { return ToGlm(world.GetGravity()); }

// Needs a built fixture. The result follows the Box2D pose, so a transform moved by game code
// counts only after the next step.
glm::vec2 Physics2DWorldImpl::CenterOf(const Collider2DProxy& c) const {
    const b2Shape* shape = c.fixture->GetShape();
    b2Vec2 local = shape->GetType() == b2Shape::e_circle ? static_cast<const b2CircleShape*>(shape)->m_p
                                                         : static_cast<const b2PolygonShape*>(shape)->m_centroid;
    return ToGlm(c.Host()->GetWorldPoint(local));
}

void Physics2DWorldImpl::PointHits(const b2Vec2& p, uint32_t mask, std::vector<Collider2DProxy*>& out) {
    if (!adopted) AdoptExisting();
    std::vector<b2Fixture*> fixtures;
    PointQuery query(fixtures);
    b2AABB box;
    // The box only narrows the search to fixtures whose bounds touch it; TestPoint then decides on
    // the real shape.
    box.lowerBound = p - b2Vec2(MIN_EXTENT, MIN_EXTENT);
    box.upperBound = p + b2Vec2(MIN_EXTENT, MIN_EXTENT);
    world.QueryAABB(&query, box);
    for (b2Fixture* f : fixtures) {
        Collider2DProxy* c = ProxyOf(f);
        // Each layer is one bit of the mask, so layer 3 is tested with 1 << 3 = 8. Layers must lie
        // between 0 and 31.
        if (c && (mask & (1u << c->layer)) && f->TestPoint(p)) out.push_back(c);
    }
}

void Physics2DWorldImpl::OverlapPointAll(const glm::vec2& point, uint32_t mask, std::vector<Collider2D*>& out) {
    std::vector<Collider2DProxy*> hits;
    b2Vec2 p(point.x, point.y);
    if (!p.IsValid()) return;
    PointHits(p, mask, hits);
    std::vector<std::pair<float, Collider2DProxy*>> ordered;
    for (Collider2DProxy* c : hits) ordered.emplace_back(glm::length(CenterOf(*c) - point), c);
    // The stable sort keeps Box2D's order among colliders whose centres are equally far away.
    std::stable_sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [d, c] : ordered) out.push_back(c->collider);
}

RaycastHit2D Physics2DWorldImpl::HitOf(Collider2DProxy& c, const b2Vec2& point, const b2Vec2& normal, float distance,
                                       float fraction) const {
    RaycastHit2D hit;
    hit.point = ToGlm(point);
    hit.normal = ToGlm(normal);
    hit.distance = distance;
    hit.fraction = fraction;
    hit.collider = c.collider;
    hit.rigidbody = c.body ? c.body->rigidbody : nullptr;
    // A hit on a part of a body reports the body's transform, even if the collider is on a child
    // object.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c.collider->transform();
    return hit;
}

void Physics2DWorldImpl::RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                    uint32_t mask, std::vector<RaycastHit2D>& out) {
    b2Vec2 o(origin.x, origin.y);
    if (!o.IsValid() || !std::isfinite(direction.x) || !std::isfinite(direction.y)) return;
    float len = glm::length(direction);
    // Colliders the ray starts in come first, at distance 0, in Box2D's order.
    std::vector<Collider2DProxy*> inside;
    // Box2D's ray cast does not report a shape that contains the start point, so a point query
    // finds those.
    PointHits(o, mask, inside);
    // Inside hits have no surface normal, so they get the reverse of the ray's direction, or zero
    // if there is none.
    b2Vec2 back = len > 0 ? b2Vec2(-direction.x / len, -direction.y / len) : b2Vec2(0, 0);
    for (Collider2DProxy* c : inside) out.push_back(HitOf(*c, o, back, 0, 0));
    if (!(distance > 0) || !(len > 0)) return;
    if (!std::isfinite(distance)) {
        // Far enough to leave every fixture behind.
        distance = 1;
        for (b2Body* b = const_cast<b2World&>(world).GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                // The sum of the distances to two opposite corners is never less than the distance
                // to the farthest one: from (0, 0), a box from (3, 4) to (6, 8) gives 5 + 10 = 15,
                // past its far corner at 10. Hit fractions are then relative to this length.
                const b2AABB& box = f->GetAABB(0);
                distance = std::max(distance, glm::length(ToGlm(box.upperBound) - origin) +
                                                  glm::length(ToGlm(box.lowerBound) - origin));
            }
    }
    b2Vec2 dir(direction.x / len, direction.y / len);
    std::vector<RayQuery::Hit> hits;
    RayQuery query(hits);
    world.RayCast(&query, o, o + distance * dir);
    std::vector<RaycastHit2D> along;
    for (const auto& h : hits) {
        Collider2DProxy* c = ProxyOf(h.fixture);
        if (!c || !(mask & (1u << c->layer))) continue;
        // A collider already listed at distance 0 is not listed a second time.
        if (std::find(inside.begin(), inside.end(), c) != inside.end()) continue;
        // The fraction is a share of the ray's length: 0.25 of a ray of length 10 is a distance of
        // 2.5.
        along.push_back(HitOf(*c, h.point, h.normal, h.fraction * distance, h.fraction));
    }
    std::stable_sort(along.begin(), along.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    out.insert(out.end(), along.begin(), along.end());
}

}  // namespace engine
