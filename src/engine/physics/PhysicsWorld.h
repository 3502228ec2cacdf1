#pragma once
// The 3D physics back-end (Bullet), hooked into the engine's frame loop:
//   engine::PhysicsWorld physics;  eng.AddSystem(&physics);
// Components find it with Engine::Current().FindSystem<PhysicsWorld>(). Each physics step pushes
// transforms moved by game code into the simulation (sweeping moved bodies so they meet thin
// walls), runs exactly one simulation step of the fixed step, writes bodies back to their transforms
// and then delivers contact and trigger reports. Same build + same inputs = same results.
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"

#include <cstdint>
#include <memory>

namespace engine {

class PhysicsWorldImpl;

class PhysicsWorld : public IEngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::PhysicsSteps; }
    // Reads the "physics" section of the project settings of the current engine, if there is one.
    PhysicsWorld();
    explicit PhysicsWorld(const PhysicsSettings& settings);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current engine; nullptr (with a warning, once) when none was added.
    static PhysicsWorld* Current();

    void PhysicsStep(float step) override;

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& g);
    const LayerCollisionTable& Layers() const;
    void SetLayerCollision(int layer1, int layer2, bool collide);

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       uint32_t layerMask, QueryTriggerInteraction triggers);

    // Counts, for tests and benchmarks.
    int BodyCount() const;
    int StaticColliderCount() const;
    int JointCount() const;
    // Hash of every body's position and rotation, for determinism checks.
    uint64_t StateHash() const;

    PhysicsWorldImpl& Impl() { return *impl; }

private:
    std::unique_ptr<PhysicsWorldImpl> impl;
};

}  // namespace engine
