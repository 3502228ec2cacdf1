// The engine's physics against raw Bullet on the same world. At each moment of the game that matters
// (the busiest frame of level 8, the frames after a slow-motion shot on level 3, the debris of 33
// broken props and 300 plain boxes at the 20 ms and the 1 ms step, 100 and 1000 bodies), the game's
// Bullet world is copied into a plain Bullet world: shapes, bodies with their motion, pending forces
// and sleep state, filters, solver settings, joints and the two ragdoll constraints. Then both are
// stepped on the same schedule (the steps a 1/60 s frame owes at that fixed step), a round of frames
// each in turn, and the medians of the rounds are printed in time this thread ran (work of others on
// a shared core does not count): engine ms per frame (PhysicsWorld's whole step: transforms in,
// step, transforms out, reports), raw Bullet ms per frame, their ratio, and how many bodies each
// keeps awake.
//
// The raw world gets the engine's cap on angular speed too (without it, the copied ragdolls blow up
// and Bullet disables them, which counts them as asleep), and each body's own delay before it
// sleeps. An argument picks the moments whose name holds it; TWIN_ROUNDS=N sets the rounds (9);
// TWIN_DUMP=1 prints each body's activation state and speeds in both worlds at the end.
//
// Release build, one core:  taskset -c 3 build/release/bench/physics_twin_bench
#include "HeadlessGame.h"

#include "combat/shooter/BulletTimeEffect.h"
#include "engine/core/ObjectQueries.h"
#include "engine/physics/bullet/BulletPhysicsBackend.h"
#include "engine/physics/bullet/CollisionFilter.h"
#include "engine/physics/bullet/SlerpDrive.h"
#include "engine/physics/bullet/SwingCone.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int DEFAULT_ROUNDS = 9;  // TWIN_ROUNDS=N takes more on a busy machine
constexpr int FRAMES_PER_ROUND = 12;
constexpr int BROKEN_PROPS = 33;  // about 300 pieces of debris
constexpr float DEFAULT_ERP = 0.2f;  // a joint axis's stop ERP unless set

btScalar Average(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Bullet's damping for a drag that takes drag × dt of the speed each step, as the engine maps it.
btScalar DampingFor(float drag, float dt) {
    float keep = 1 - std::max(drag, 0.f) * dt;
    if (keep <= 0) return 1;
    return 1 - btPow(keep, 1 / dt);
}

// Pairs as the engine pairs them, in plain Bullet terms: layer group against mask, never two
// objects of one owner (two static ones, or a body and its own triggers).
struct OwnerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return a->getUserIndex() != b->getUserIndex();
    }
};

std::unique_ptr<btCollisionShape> CopyShape(const btCollisionShape* s) {
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return std::make_unique<btBoxShape>(static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin());
        case SPHERE_SHAPE_PROXYTYPE:
            return std::make_unique<btSphereShape>(static_cast<const btSphereShape*>(s)->getRadius());
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(s);
            float r = c->getRadius(), h = 2 * c->getHalfHeight();
            if (c->getUpAxis() == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (c->getUpAxis() == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCompoundShape*>(s);
            auto copy = std::make_unique<btCompoundShape>(true, c->getNumChildShapes());
            for (int i = 0; i < c->getNumChildShapes(); ++i) {
                // The children are freed with the twin.
                copy->addChildShape(c->getChildTransform(i), CopyShape(c->getChildShape(i)).release());
            }
            return copy;
        }
        default: std::fprintf(stderr, "twin: shape type %d not copied\n", s->getShapeType()); std::exit(2);
    }
}

// Bullet's discrete world with the bodies' cap on angular speed, applied where the engine applies it
// (after the solver, before positions are integrated), so both simulate the same thing.
class CappedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void integrateTransforms(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body->isActive()) continue;
            float cap = body->getUserIndex2() / 1000.f;
            const btVector3& w = body->getAngularVelocity();
            btScalar speed2 = w.length2();
            if (speed2 > cap * cap) body->setAngularVelocity(w * (cap / btSqrt(speed2)));
        }
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    }
    // A body's own shorter delay before sleeping, as the engine gives it.
    void updateActivationState(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            float delay = body->getUserIndex3() / 1000.f;
            if (body->isActive() && delay < gDeactivationTime && body->getDeactivationTime() >= delay)
                body->setDeactivationTime(gDeactivationTime);
        }
        btDiscreteDynamicsWorld::updateActivationState(timeStep);
    }
};

// A plain Bullet world copied from the engine's.
class RawTwin {
public:
    RawTwin(const btDiscreteDynamicsWorld& from, const CollisionFilter& engineFilter, float step)
        : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
        world.setGravity(from.getGravity());
        world.getSolverInfo() = const_cast<btDiscreteDynamicsWorld&>(from).getSolverInfo();
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        const btCollisionObjectArray& objects = from.getCollisionObjectArray();
        // Owners: each body its own, a trigger its body's, static objects none.
        std::map<const void*, int> ownerOf;
        for (int i = 0; i < objects.size(); ++i)
            if (btRigidBody::upcast(objects[i])) ownerOf[objects[i]->getUserPointer()] = i + 1;
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* o = objects[i];
            CollisionFilter::Info info = engineFilter.Describe(o);
            int owner = info.body ? ownerOf[static_cast<const ProxyBase*>(info.body)] : 0;
            int group = static_cast<int>(info.layerBits), mask = info.solid ? static_cast<int>(info.collideMask) : 0;
            shapes.push_back(CopyShape(o->getCollisionShape()));
            btCollisionShape* shape = shapes.back().get();
            if (const btRigidBody* rb = btRigidBody::upcast(o)) {
                btVector3 inv = rb->getInvInertiaDiagLocal();
                btVector3 inertia(inv.x() ? 1 / inv.x() : 0, inv.y() ? 1 / inv.y() : 0, inv.z() ? 1 / inv.z() : 0);
                float mass = rb->getInvMass() > 0 ? 1 / rb->getInvMass() : 0;
                btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
                auto body = std::make_unique<btRigidBody>(ci);
                body->setCollisionFlags(rb->getCollisionFlags());
                body->setCenterOfMassTransform(rb->getCenterOfMassTransform());
                body->setInterpolationWorldTransform(rb->getInterpolationWorldTransform());
                body->setInterpolationLinearVelocity(rb->getInterpolationLinearVelocity());
                body->setInterpolationAngularVelocity(rb->getInterpolationAngularVelocity());
                body->setLinearVelocity(rb->getLinearVelocity());
                body->setAngularVelocity(rb->getAngularVelocity());
                body->applyCentralForce(rb->getTotalForce());
                body->applyTorque(rb->getTotalTorque());
                auto* proxy = static_cast<const ProxyBase*>(rb->getUserPointer());
                const BodyProxy* bodyProxy = proxy && proxy->kind == ProxyBase::Kind::Body ? static_cast<const BodyProxy*>(proxy) : nullptr;
                // The damping the engine steps with: a body made since the last step gets it only then.
                if (bodyProxy)
                    body->setDamping(DampingFor(bodyProxy->settings.drag, step), DampingFor(bodyProxy->settings.angularDrag, step));
                else
                    body->setDamping(rb->getLinearDamping(), rb->getAngularDamping());
                body->setLinearFactor(rb->getLinearFactor());
                body->setAngularFactor(rb->getAngularFactor());
                body->setFlags(rb->getFlags());
                body->setFriction(rb->getFriction());
                body->setRestitution(rb->getRestitution());
                body->setSleepingThresholds(rb->getLinearSleepingThreshold(), rb->getAngularSleepingThreshold());
                body->setUserIndex(owner);
                float cap = bodyProxy ? bodyProxy->maxAngularSpeed : 1e9f;
                body->setUserIndex2(static_cast<int>(std::min(cap, 1e6f) * 1000));
                float delay = bodyProxy ? bodyProxy->settings.sleepDelay : gDeactivationTime;
                body->setUserIndex3(static_cast<int>(delay * 1000));
                world.addRigidBody(body.get(), group, mask);
                body->setGravity(rb->getGravity());
                body->forceActivationState(rb->getActivationState());
                body->setDeactivationTime(rb->getDeactivationTime());
                copyOf[rb] = body.get();
                objectsOwned.push_back(std::move(body));
            } else {
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(shape);
                copy->setWorldTransform(o->getWorldTransform());
                copy->setCollisionFlags(o->getCollisionFlags());
                copy->setFriction(o->getFriction());
                copy->setRestitution(o->getRestitution());
                copy->setUserIndex(owner);
                world.addCollisionObject(copy.get(), group, mask);
                objectsOwned.push_back(std::move(copy));
            }
        }
        for (int i = 0; i < from.getNumConstraints(); ++i) CopyConstraint(*const_cast<btDiscreteDynamicsWorld&>(from).getConstraint(i));
    }
    ~RawTwin() {
        for (auto& c : constraints) world.removeConstraint(c.get());
        for (auto& o : objectsOwned) {
            if (auto* rb = btRigidBody::upcast(o.get()))
                world.removeRigidBody(rb);
            else
                world.removeCollisionObject(o.get());
        }
        for (auto& s : shapes)
            if (s->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
                auto* c = static_cast<btCompoundShape*>(s.get());
                for (int i = 0; i < c->getNumChildShapes(); ++i) delete c->getChildShape(i);
            }
    }

    void Step(float dt) {
        auto friction = gCalculateCombinedFrictionCallback;
        auto restitution = gCalculateCombinedRestitutionCallback;
        gCalculateCombinedFrictionCallback = &Average;
        gCalculateCombinedRestitutionCallback = &AverageRestitution;
        world.stepSimulation(dt, 0, dt);
        gCalculateCombinedFrictionCallback = friction;
        gCalculateCombinedRestitutionCallback = restitution;
    }
    int Awake() const { return AwakeIn(world); }
    int Bodies() const { return static_cast<int>(copyOf.size()); }

    static int AwakeIn(const btDiscreteDynamicsWorld& w) {
        int awake = 0;
        const btCollisionObjectArray& objects = w.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
            if (auto* rb = btRigidBody::upcast(objects[i]); rb && !rb->isStaticOrKinematicObject() && rb->isActive()) ++awake;
        return awake;
    }

    static void Dump(const char* what, const btDiscreteDynamicsWorld& w) {
        const btCollisionObjectArray& objects = w.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
            if (auto* rb = btRigidBody::upcast(objects[i]); rb && !rb->isStaticObject())
                std::fprintf(stderr, "%s %3d state %d kin %d t %.3f v %.4f w %.4f y %.3f\n", what, i, rb->getActivationState(),
                             rb->isKinematicObject(), rb->getDeactivationTime(), rb->getLinearVelocity().length(),
                             rb->getAngularVelocity().length(), rb->getCenterOfMassPosition().y());
    }
    void DumpSelf() const { Dump("raw", world); }

private:
    btRigidBody& Copy(btRigidBody& engineBody) {
        if (&engineBody == &btTypedConstraint::getFixedBody()) return btTypedConstraint::getFixedBody();
        return *copyOf.at(&engineBody);
    }

    void CopyConstraint(btTypedConstraint& c) {
        btRigidBody& a = Copy(c.getRigidBodyA());
        btRigidBody& b = Copy(c.getRigidBodyB());
        bool fixedA = &c.getRigidBodyA() == &btTypedConstraint::getFixedBody();
        bool noCollision = !fixedA && !c.getRigidBodyB().checkCollideWith(&c.getRigidBodyA());
        if (auto* cone = dynamic_cast<SwingCone*>(&c)) {
            constraints.push_back(cone->CopyFor(a, b));
        } else if (auto* drive = dynamic_cast<SlerpDrive*>(&c)) {
            constraints.push_back(drive->CopyFor(a, b));
            noCollision = false;
        } else if (c.getConstraintType() == D6_SPRING_2_CONSTRAINT_TYPE) {
            auto& d = static_cast<btGeneric6DofSpring2Constraint&>(c);
            auto copy = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, d.getFrameOffsetA(), d.getFrameOffsetB(),
                                                                         d.getRotationOrder());
            *copy->getTranslationalLimitMotor() = *d.getTranslationalLimitMotor();
            for (int i = 0; i < 3; ++i) *copy->getRotationalLimitMotor(i) = *d.getRotationalLimitMotor(i);
            for (int i = 0; i < 3; ++i) {
                float erp = d.getTranslationalLimitMotor()->m_stopERP[i];
                if (erp != DEFAULT_ERP) copy->setParam(BT_CONSTRAINT_STOP_ERP, erp, i);
            }
            constraints.push_back(std::move(copy));
        } else {
            std::fprintf(stderr, "twin: constraint type %d not copied\n", c.getConstraintType());
            std::exit(2);
        }
        constraints.back()->setEnabled(c.isEnabled());
        world.addConstraint(constraints.back().get(), noCollision);
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    CappedWorld world;
    OwnerFilter filter;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objectsOwned;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    std::map<const btRigidBody*, btRigidBody*> copyOf;
};

// The time this thread ran, so other work on a shared core does not count.
struct Clock {
    using time_point = std::chrono::duration<double>;
    static time_point now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9);
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Moment {
    std::string name;
    int level;
    std::function<void(bench::HeadlessGame&)> reach;  // plays the game up to the moment
};

void Measure(const Moment& m) {
    bench::HeadlessGame game(m.level);
    m.reach(game);
    PhysicsWorld& physics = *game.Physics();
    auto& backend = dynamic_cast<const BulletPhysicsBackend&>(physics.Backend());
    const btDiscreteDynamicsWorld& engineWorld = backend.DynamicsWorld();
    // The engine's filter, read back through the pair cache it is installed in.
    auto* engineFilter = static_cast<const CollisionFilter*>(
        const_cast<btDiscreteDynamicsWorld&>(engineWorld).getPairCache()->getOverlapFilterCallback());
    float step = Time::FixedDeltaTime();
    RawTwin raw(engineWorld, *engineFilter, step);
    int awakeAtStart = RawTwin::AwakeIn(engineWorld);

    // The steps each 1/60 s frame owes at this fixed step, as the frame loop's accumulator gives them.
    std::vector<int> schedule;
    double owed = 0;
    for (int f = 0; f < FRAMES_PER_ROUND; ++f) {
        owed += bench::HEADLESS_FRAME;
        int n = 0;
        while (owed >= step) {
            owed -= step;
            ++n;
        }
        schedule.push_back(n);
    }
    std::vector<double> engineMs, rawMs;
    const char* roundsEnv = std::getenv("TWIN_ROUNDS");
    int rounds = roundsEnv && std::atoi(roundsEnv) > 0 ? std::atoi(roundsEnv) : DEFAULT_ROUNDS;
    for (int round = 0; round < rounds; ++round) {
        auto t0 = Clock::now();
        for (int n : schedule)
            for (int i = 0; i < n; ++i) physics.PhysicsStep(step);
        auto t1 = Clock::now();
        for (int n : schedule)
            for (int i = 0; i < n; ++i) raw.Step(step);
        auto t2 = Clock::now();
        engineMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count() / FRAMES_PER_ROUND);
        rawMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count() / FRAMES_PER_ROUND);
    }
    if (std::getenv("TWIN_DUMP")) {
        RawTwin::Dump("engine", engineWorld);
        raw.DumpSelf();
    }
    double e = Median(engineMs), r = Median(rawMs);
    std::printf("%-34s %6.1f %5d %8.3f %8.3f %6.2f %10.4f %5d %5d %5d\n", m.name.c_str(), step * 1000, raw.Bodies(), e, r,
                e / r, e / std::max(1, raw.Bodies()), awakeAtStart, RawTwin::AwakeIn(engineWorld), raw.Awake());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    auto busiest = [](bench::HeadlessGame& g) { g.RunTo(g.BusiestFrame()); };
    std::vector<Moment> moments = {
        {"busiest, level 8", 8, busiest},
        {"after slow motion, level 3", 3,
         [&](bench::HeadlessGame& g) {
             busiest(g);
             if (auto* effect = engine::FindObjectOfType<BulletTimeEffect>()) effect->SlowDown();
             // The time scale climbs back over 1.9 s of real time; the short step stays.
             for (int i = 0; i < 130; ++i) g.Frame();
         }},
        {"33 props broken, 20 ms step", 3,
         [&](bench::HeadlessGame& g) {
             busiest(g);
             Time::SetFixedDeltaTime(0.02f);
             g.BreakProps(BROKEN_PROPS);
             g.Frame();
         }},
        {"33 props broken, 1 ms step", 3,
         [&](bench::HeadlessGame& g) {
             busiest(g);
             Time::SetFixedDeltaTime(0.001f);
             g.BreakProps(BROKEN_PROPS);
             g.Frame();
         }},
        {"300 boxes, 20 ms step", 3,
         [&](bench::HeadlessGame& g) {
             busiest(g);
             Time::SetFixedDeltaTime(0.02f);
             g.SpawnDebris(300);
             g.Frame();
         }},
        {"300 boxes, 1 ms step", 3,
         [&](bench::HeadlessGame& g) {
             busiest(g);
             Time::SetFixedDeltaTime(0.001f);
             g.SpawnDebris(300);
             g.Frame();
         }},
        {"100 bodies, 20 ms step", 3,
         [&](bench::HeadlessGame& g) {
             busiest(g);
             Time::SetFixedDeltaTime(0.02f);
             g.SpawnDebris(100);
             g.Frame();
         }},
        {"1000 bodies, 20 ms step", 3,
         [&](bench::HeadlessGame& g) {
             busiest(g);
             Time::SetFixedDeltaTime(0.02f);
             g.SpawnDebris(1000);
             g.Frame();
         }},
    };
    std::string only = argc > 1 ? argv[1] : "";
    std::printf("%-34s %6s %5s %8s %8s %6s %10s %5s %5s %5s\n", "moment", "stepms", "bodies", "engine", "raw", "ratio",
                "eng/body", "awake", "eng", "raw");
    std::printf("%-34s %6s %5s %8s %8s %6s %10s %5s %5s %5s\n", "", "", "", "ms/frame", "ms/frame", "", "ms", "start",
                "end", "end");
    for (const Moment& m : moments)
        if (only.empty() || m.name.find(only) != std::string::npos) Measure(m);
    return 0;
}
