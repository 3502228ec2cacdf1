/*
 * Owns the b2World and the proxies linking it to engine components, and acts as the world's
 * contact filter. Components register with the Add calls, report edits with the Changed calls and
 * leave with the Remove calls; the last two do nothing for a component without a proxy. Attach and
 * Detach are the shared steps beneath them.
 */
#pragma once
// The Box2D side of Physics2DWorld. Private to the 2D physics back-end.
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics2d/Body2DProxy.h"
#include "engine/physics2d/Collider2DProxy.h"
#include "engine/physics2d/RaycastHit2D.h"

#include <box2d/box2d.h>
#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace engine {

class Collider2D;
class Physics2DWorld;
class Rigidbody2D;
class Transform;

class Physics2DWorldImpl : public b2ContactFilter {
public:
    // Solver passes for each step: more of them resolve contacts and speeds more closely but take
    // longer.
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;

    Physics2DWorldImpl(Physics2DWorld& owner, const PhysicsSettings& settings);
    ~Physics2DWorldImpl() override;

    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void ColliderChanged(Collider2D* c);
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void BodySettingsChanged(Rigidbody2D* rb);

    void Step(float dt);

    glm::vec2 Gravity() const;
    void SetGravity(const glm::vec2& g) { world.SetGravity({g.x, g.y}); }
    void OverlapPointAll(const glm::vec2& point, uint32_t mask, std::vector<Collider2D*>& out);
    void RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float distance, uint32_t mask,
                    std::vector<RaycastHit2D>& out);
    int BodyCount() const { return static_cast<int>(bodies.size()); }
    // The collider must have a fixture.
    glm::vec2 CenterOf(const Collider2DProxy& c) const;

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    static Collider2DProxy* ProxyOf(const b2Fixture* f);

private:
    void AdoptExisting();
    Body2DProxy* OwnerBodyOf(Collider2D* c) const;
    void Attach(Collider2DProxy& c);
    void Detach(Collider2DProxy& c);
    void BuildFixture(Collider2DProxy& c);
    void ApplySettings(Body2DProxy& b);
    void ApplyMass(Body2DProxy& b);
    void PointHits(const b2Vec2& p, uint32_t mask, std::vector<Collider2DProxy*>& out);
    RaycastHit2D HitOf(Collider2DProxy& c, const b2Vec2& point, const b2Vec2& normal, float distance,
                       float fraction) const;

    Physics2DWorld& owner;
    LayerCollisionTable layers;
    b2World world;
    // Held by pointer so that a proxy keeps its address as the list grows; components, parts lists
    // and fixture user data all refer to it directly.
    std::vector<std::unique_ptr<Collider2DProxy>> colliders;
    std::vector<std::unique_ptr<Body2DProxy>> bodies;
    // Becomes true at the first step or query, when components enabled earlier are taken in.
    bool adopted = false;
};

}  // namespace engine
