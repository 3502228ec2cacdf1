// A physics step of the engine against raw Bullet stepping the same bodies, side by side in one run:
// a pile of 500 boxes dropped on the ground, and a 12-body ragdoll falling onto it. Each iteration
// builds both worlds afresh and times the same number of steps in each; the counters give the time
// per step of each and their ratio (the engine's overhead: the goal is at most 1.2). The last one
// checks that this build gives the fixed run's pinned determinism hash.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include "../tests/engine/physics/FixedRun.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Builds the same scene twice, once in plain Bullet and once through the engine's components, and
// times identical stepping of both. One set of placement and bone tables feeds RawWorld and
// EngineScene, which share the method names BuildPile, BuildRagdoll and Step so that one generic
// lambda can fill either. SideBySide builds, steps and destroys the raw world before it creates
// the engine scene, and gives each one untimed step before the clock starts. The two sides compare
// fairly only while their masses, friction, damping and joint limits agree, so a change to one
// builder needs its match in the other.
constexpr float STEP = 0.02f;
constexpr int STEPS = 150;
constexpr float GRAVITY = -9.81f;
constexpr float PI = 3.14159265f;

// ---------------------------------------------------------------- scene descriptions

struct BoxPlacement {
    btVector3 position;
    float yaw;
};

// Positions come from arithmetic on the index, with no random numbers, so both worlds get the same
// pile. Box 137 is in layer 1 at x 7, z 3; (137 * 37) % 7 is 1, giving a jitter of -0.1, so it
// sits at (7.6, 1.9, 3.4) with a yaw of 21 degrees.
std::vector<BoxPlacement> PileOfBoxes() {
    std::vector<BoxPlacement> boxes;
    for (int i = 0; i < 500; ++i) {
        int layer = i / 100, x = i % 10, z = (i / 10) % 10;
        float jitter = 0.05f * float((i * 37) % 7 - 3);
        boxes.push_back({btVector3(x * 1.1f + jitter, 0.6f + layer * 1.3f, z * 1.1f - jitter), float((i * 13) % 40)});
    }
    return boxes;
}

// One bone in world space, unrotated. The height is the capsule's whole length with its caps, and
// parent is an index into RAGDOLL, -1 for the root. Axis 0 lies along X; the raw builder takes any
// other value as Y.
struct BoneLayout {
    const char* name;
    btVector3 position;
    int axis;  // capsule axis
    float radius, height;
    int parent;
    btVector3 anchor;  // joint anchor, local to the bone
};

// Pelvis, spine, chest, head, two arms of two bones and two legs of two bones.
const BoneLayout RAGDOLL[12] = {
    {"Pelvis", {0, 3.0f, 0}, 0, 0.15f, 0.5f, -1, {0, 0, 0}},
    {"Spine", {0, 3.35f, 0}, 1, 0.15f, 0.45f, 0, {0, -0.2f, 0}},
    {"Chest", {0, 3.75f, 0}, 0, 0.17f, 0.55f, 1, {0, -0.2f, 0}},
    {"Head", {0, 4.15f, 0}, 1, 0.12f, 0.3f, 2, {0, -0.15f, 0}},
    {"UpperArmL", {-0.5f, 3.8f, 0}, 0, 0.07f, 0.4f, 2, {0.2f, 0, 0}},
    {"LowerArmL", {-0.9f, 3.8f, 0}, 0, 0.06f, 0.4f, 4, {0.2f, 0, 0}},
    {"UpperArmR", {0.5f, 3.8f, 0}, 0, 0.07f, 0.4f, 2, {-0.2f, 0, 0}},
    {"LowerArmR", {0.9f, 3.8f, 0}, 0, 0.06f, 0.4f, 6, {-0.2f, 0, 0}},
    {"ThighL", {-0.18f, 2.55f, 0}, 1, 0.09f, 0.5f, 0, {0, 0.25f, 0}},
    {"ShinL", {-0.18f, 2.05f, 0}, 1, 0.08f, 0.5f, 8, {0, 0.25f, 0}},
    {"ThighR", {0.18f, 2.55f, 0}, 1, 0.09f, 0.5f, 0, {0, 0.25f, 0}},
    {"ShinR", {0.18f, 2.05f, 0}, 1, 0.08f, 0.5f, 10, {0, 0.25f, 0}},
};
// In degrees: the engine's joint takes them as they are, the raw constraint needs them in radians.
constexpr float TWIST_LOW = -20, TWIST_HIGH = 30, SWING1 = 40, SWING2 = 30;

// ---------------------------------------------------------------- raw Bullet

btScalar Average(const btCollisionObject* a, const btCollisionObject* b) {
    // Replaces Bullet's default of multiplying the two: two surfaces of friction 0.6 give 0.6
    // here, where the product would be 0.36.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// The same Bullet set-up the engine uses, driven directly.
class RawWorld {
public:
    RawWorld()
        : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
        world.setGravity(btVector3(0, GRAVITY, 0));
        auto ground = std::make_unique<btCollisionObject>();
        // Bullet takes half extents, so this is the engine scene's 60 x 1 x 60 ground. Centred at
        // y -0.5, its top is at y 0, and the lowest boxes start 0.1 above it.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(30, 0.5f, 30)));
        ground->setCollisionShape(shapes.back().get());
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(5, -0.5f, 5)));
        ground->setFriction(0.6f);
        world.addCollisionObject(ground.get());
        objects.push_back(std::move(ground));
    }
    // The vectors are declared after the world and so are freed before it; without these removals
    // the world would be left with dangling pointers. Constraints go first because removing one
    // still touches its two bodies.
    ~RawWorld() {
        for (auto& c : constraints) world.removeConstraint(c.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    // Adds a body of mass 1, owned by the bodies vector; the shape is only borrowed and must
    // outlive it. Bullet scales the speed by (1 - damping)^dt each step, so a drag of 0.05 at 0.02
    // s becomes 1 - 0.999^50, about 0.049, which takes 0.1% of the spin per step.
    btRigidBody* AddBody(btCollisionShape* shape, const btTransform& pose) {
        btVector3 inertia;
        shape->calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
        // With no motion state given, the body takes its starting pose from here.
        info.m_startWorldTransform = pose;
        info.m_friction = 0.6f;
        // Angular drag 0.05 per second, as the engine maps it.
        info.m_angularDamping = 1 - std::pow(1 - 0.05f * STEP, 1 / STEP);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        bodies.back()->setSleepingThresholds(0.1f, 0.1f);
        // Adding the body also gives it the world's gravity, which the constructor has already
        // set.
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }

    void BuildPile() {
        // One shape serves all 500 boxes.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        btCollisionShape* cube = shapes.back().get();
        for (const BoxPlacement& b : PileOfBoxes())
            AddBody(cube, btTransform(btQuaternion(btVector3(0, 1, 0), b.yaw * PI / 180), b.position));
    }

    void BuildRagdoll() {
        std::vector<btRigidBody*> bones;
        for (const BoneLayout& s : RAGDOLL) {
            // Bullet wants the length between the cap centres: the pelvis, 0.5 long with radius
            // 0.15, gives 0.2. The floor of 0 turns a capsule shorter than its diameter into a
            // sphere.
            float cylinder = std::max(s.height - 2 * s.radius, 0.f);
            std::unique_ptr<btCollisionShape> shape;
            if (s.axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
            else
                shape = std::make_unique<btCapsuleShape>(s.radius, cylinder);
            shapes.push_back(std::move(shape));
            bones.push_back(AddBody(shapes.back().get(), btTransform(btQuaternion::getIdentity(), s.position)));
        }
        // Joints wait for a second pass, when every bone has a body to look up by its parent
        // index.
        for (int i = 0; i < 12; ++i) {
            const BoneLayout& s = RAGDOLL[i];
            if (s.parent < 0) continue;
            btTransform inOwn(btQuaternion::getIdentity(), s.anchor);
            // Carries the anchor through world space into the parent's frame. The spine at y 3.35
            // with anchor -0.2 puts the joint at 3.15, which is +0.15 in the pelvis at 3.0.
            btTransform jointWorld = bones[i]->getCenterOfMassTransform() * inOwn;
            btTransform inParent = bones[s.parent]->getCenterOfMassTransform().inverse() * jointWorld;
            auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*bones[s.parent], *bones[i], inParent, inOwn, RO_XYZ);
            // Equal lower and upper limits lock an axis, so the bones cannot pull apart.
            for (int a = 0; a < 3; ++a) c->setLimit(a, 0, 0);
            // The reversed form negates and swaps the limits: -20 to 30 degrees is stored as -30
            // to 20. The swings are symmetric, so for them it changes nothing.
            c->setLimitReversed(3, TWIST_LOW * PI / 180, TWIST_HIGH * PI / 180);
            c->setLimitReversed(4, -SWING1 * PI / 180, SWING1 * PI / 180);
            c->setLimitReversed(5, -SWING2 * PI / 180, SWING2 * PI / 180);
            // The true turns off collisions between the two jointed bones, whose capsules can
            // overlap at the joint.
            world.addConstraint(c.get(), true);
            constraints.push_back(std::move(c));
        }
    }

    // The combine callbacks are globals of the whole process, so they are set only for this step
    // and then put back, leaving the engine's stepping unaffected.
    void Step() {
        CalculateCombinedCallback friction = gCalculateCombinedFrictionCallback;
        CalculateCombinedCallback restitution = gCalculateCombinedRestitutionCallback;
        gCalculateCombinedFrictionCallback = &Average;
        gCalculateCombinedRestitutionCallback = &AverageRestitution;
        // Zero substeps makes Bullet take exactly one step of the given length, with no
        // accumulator or interpolation.
        world.stepSimulation(STEP, 0, STEP);
        gCalculateCombinedFrictionCallback = friction;
        gCalculateCombinedRestitutionCallback = restitution;
    }

private:
    // Declaration order matters: the world is built from the four members above it, and the shapes
    // outlast the bodies that use them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
};

// ---------------------------------------------------------------- engine

glm::vec3 G(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

class EngineScene {
public:
    EngineScene() : physics(FixedSettings()) {
        engine::RegisterPhysicsComponents();
        eng.AddSystem(&physics);
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->transform()->SetPosition({5, -0.5f, 5});
        // Full size here, against half extents on the raw side.
        ground->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});
    }

    // Collider and rigidbody keep the engine's defaults, while RawWorld spells out its cube size,
    // mass, friction and damping. If an engine default changes, those figures must follow.
    void BuildPile() {
        for (const BoxPlacement& b : PileOfBoxes()) {
            engine::GameObject* go = engine::GameObject::Create("Box");
            go->transform()->SetPosition(G(b.position));
            go->transform()->SetEulerAngles({0, b.yaw, 0});
            go->AddComponent<engine::BoxCollider>();
            go->AddComponent<engine::Rigidbody>();
        }
    }

    void BuildRagdoll() {
        std::vector<engine::Rigidbody*> bones;
        for (const BoneLayout& s : RAGDOLL) {
            engine::GameObject* go = engine::GameObject::Create(s.name);
            go->transform()->SetPosition(G(s.position));
            auto* capsule = go->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(s.radius);
            capsule->SetHeight(s.height);
            capsule->SetDirection(s.axis);
            bones.push_back(go->AddComponent<engine::Rigidbody>());
        }
        for (int i = 0; i < 12; ++i) {
            const BoneLayout& s = RAGDOLL[i];
            if (s.parent < 0) continue;
            // The joint sits on the child and gets only the child's anchor; unlike the raw
            // builder, nothing here works out the parent's frame.
            auto* joint = bones[i]->gameObject()->AddComponent<engine::CharacterJoint>();
            joint->SetConnectedBody(bones[s.parent]);
            joint->SetAnchor(G(s.anchor));
            joint->SetTwistLimits(TWIST_LOW, TWIST_HIGH);
            joint->SetSwingLimits(SWING1, SWING2);
        }
    }

    // The first step also builds the bodies; it is taken before timing starts.
    void Prepare() { physics.PhysicsStep(STEP); }
    void Step() { physics.PhysicsStep(STEP); }
    int Bodies() const { return physics.BodyCount(); }

private:
    // Static because it runs in the constructor's initialiser list, before the physics member
    // exists.
    static engine::PhysicsSettings FixedSettings() {
        engine::PhysicsSettings s;
        s.gravity = {0, GRAVITY, 0};
        return s;
    }
    engine::Engine eng;
    engine::PhysicsWorld physics;
};

// ---------------------------------------------------------------- benchmarks

template <typename F>
double Seconds(F&& f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The build callable must accept both a RawWorld and an EngineScene. Set-up and teardown stay
// outside the timed lambdas.
template <typename Build>
void SideBySide(benchmark::State& state, Build build) {
    double rawTotal = 0, engineTotal = 0;
    int bodies = 0;
    for (auto _ : state) {
        double raw, ours;
        {
            RawWorld rawWorld;
            build(rawWorld);
            rawWorld.Step();  // as the engine's untimed first step
            raw = Seconds([&] {
                for (int i = 0; i < STEPS; ++i) rawWorld.Step();
            });
        }
        {
            EngineScene scene;
            build(scene);
            scene.Prepare();
            // Read after Prepare, since the bodies are only made in that first step.
            bodies = scene.Bodies();
            ours = Seconds([&] {
                for (int i = 0; i < STEPS; ++i) scene.Step();
            });
        }
        rawTotal += raw;
        engineTotal += ours;
        // The benchmark's own time column is thus the engine's seconds per step; raw Bullet shows
        // only in the counters.
        state.SetIterationTime(ours / STEPS);
    }
    // Timed steps over all iterations: 6 iterations of the pile make 900.
    double n = static_cast<double>(state.iterations()) * STEPS;
    state.counters["bodies"] = bodies;
    state.counters["raw_us_per_step"] = rawTotal / n * 1e6;
    state.counters["engine_us_per_step"] = engineTotal / n * 1e6;
    // A ratio of the summed times, so longer iterations weigh more than in a mean of per-iteration
    // ratios.
    state.counters["overhead_ratio"] = engineTotal / rawTotal;
}

void BM_PileOf500Boxes(benchmark::State& state) {
    SideBySide(state, [](auto& w) { w.BuildPile(); });
}
// The count is fixed because the reported time is 1/150 of what the engine's steps take; left to
// choose from it, the library would run far more iterations.
BENCHMARK(BM_PileOf500Boxes)->UseManualTime()->Iterations(6)->Unit(benchmark::kMicrosecond);

void BM_Ragdoll12Bodies(benchmark::State& state) {
    SideBySide(state, [](auto& w) { w.BuildRagdoll(); });
}
BENCHMARK(BM_Ragdoll12Bodies)->UseManualTime()->Iterations(40)->Unit(benchmark::kMicrosecond);

// The determinism test's fixed run in this build: an optimised build must give the hash the debug
// tests pin, or the run is reported as failed.
void BM_FixedRunHash(benchmark::State& state) {
    // Found from this source's path as the compiler was given it, so the source tree must still be
    // there at run time.
    std::string fixtures = (std::filesystem::path(__FILE__).parent_path() / "../tests/fixtures/physics").string();
    for (auto _ : state) {
        uint64_t hash = fixed_run::RunScene(fixtures, 0);
        if (hash != fixed_run::EXPECTED_HASH) {
            // Marks the benchmark as failed but does not leave the loop by itself, hence the
            // break.
            state.SkipWithError(("fixed run hash " + std::to_string(hash) + " differs from the pinned one").c_str());
            break;
        }
    }
}
// One pass is enough, as the result that counts is the hash and not the time.
BENCHMARK(BM_FixedRunHash)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
