#pragma once
// The launcher: the shot routine (arm pose, smoke, aim ray, rocket, slow-motion request) and
// whether the body is inside a finish zone.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "engine/di/Injections.h"
#include "engine/physics/RaycastHit.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class LevelPlayBase;

class ShootScript : public engine::Component {
public:
    static constexpr int FINISH_LAYER = 31;
    static constexpr float SMOKE_SECONDS = 1.5f;

    LevelPlayBase* gameManager = nullptr;  // injected
    engine::GameObject* ShootingPoint = nullptr;
    int32_t MaxBulletTimeDistance = 0;
    uint32_t criticalShootMask = 0;
    uint32_t finishShootMask = 0;
    engine::ParticleSystem* BazookaSmoke = nullptr;
    engine::RaycastHit raycastHit;
    bool bulletDistance = false;
    bool onFinishLine = false;
    engine::GameObject* selectedFinish = nullptr;
    std::vector<engine::GameObject*> ArmBones;
    std::vector<glm::vec3> ArmRotation;

    // Raised for every rocket the launcher fires, whether or not a level hears it; the run's
    // summary counts shots with it.
    static engine::Notification<>& ShotFired();

    static void DeclareInjections(engine::di::Injections<ShootScript>& in) {
        in.Field(&ShootScript::gameManager);
    }

    bool bulletTime() const { return raycastHit.collider != nullptr; }

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void SpawnBullet();
    engine::Routine SpawnBulletAsync();
    void StraightenArm();
    void StopSmoke();
};
