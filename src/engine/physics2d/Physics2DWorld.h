#pragma once
// The 2D physics back-end (Box2D), hooked into the frame loop:
//   engine::Physics2DWorld physics2d;  eng.AddSystem(&physics2d);
// Each physics step pushes transforms moved by game code, runs one Box2D step and writes the bodies
// back. Collisions between layers follow the same table as 3D physics (the project's "physics"
// settings); gravity is the x and y of its gravity.
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics2d/RaycastHit2D.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

namespace engine {

class Collider2D;
class Physics2DWorldImpl;

class Physics2DWorld : public IEngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::PhysicsSteps; }
    Physics2DWorld();
    explicit Physics2DWorld(const PhysicsSettings& settings);
    ~Physics2DWorld() override;
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    // The world of the current engine; nullptr (with a warning, once) when none was added.
    static Physics2DWorld* Current();

    void PhysicsStep(float step) override;

    glm::vec2 Gravity() const;
    void SetGravity(const glm::vec2& g);
    std::vector<Collider2D*> OverlapPointAll(const glm::vec2& point, uint32_t layerMask);
    std::vector<RaycastHit2D> RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                         uint32_t layerMask);
    int BodyCount() const;

    Physics2DWorldImpl& Impl() { return *impl; }

private:
    std::unique_ptr<Physics2DWorldImpl> impl;
};

}  // namespace engine
