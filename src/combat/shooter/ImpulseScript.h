#pragma once
// The player's body controller: reads the shot input, throws the ragdoll with a recoil, caps its
// speed, notices a fall out of the course or a landing on a bonus cube, and stops or kills the body.
#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace engine {
class Rigidbody;
}

class GameManager;
class ShootScript;

class ImpulseScript : public engine::Component {
public:
    static constexpr float FALL_HEIGHT = -5.7f;
    static constexpr int BONUS_CUBE_LAYER = 29;

    GameManager* gameManager = nullptr;
    engine::Rigidbody* PlayerRigidBody = nullptr;
    int32_t VerticalForce = 0;
    int32_t MaxAngularVelocity = 0;
    int32_t HorizontalForce = 0;
    int32_t TorqueForce = 0;
    float MaxYValue = 0.f;
    ShootScript* shootScript = nullptr;
    std::vector<engine::Rigidbody*> BonesCollection;
    float cruiseSpeed = 1.f;
    bool shootUp = false;
    bool finishLineCollision = false;
    // Something was touched since the last shot (read by programs that play the game).
    bool touchedSinceShot = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void ApplyForcesToPlayer();
    void AddForce(float direction);
    void StopPlayer();
    void KillPlayer();
    void SetShootUp() { shootUp = true; }
};
