#pragma once
// The player's body controller: reads the shot input, throws the ragdoll with a recoil, caps its
// speed, notices a fall out of the course or a landing on a bonus cube, and stops or kills the body.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class Rigidbody;
}

class LevelPlayBase;
class ShootScript;

class ImpulseScript : public engine::Component {
public:
    static constexpr float FALL_HEIGHT = -5.7f;
    static constexpr int BONUS_CUBE_LAYER = 29;

    LevelPlayBase* gameManager = nullptr;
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
    // False until the level starts (a scene whose menu waits for play binds TakeTaps to that):
    // a tap on the menu is not a shot.
    bool takesTaps = true;
    // Something was touched since the last shot (read by programs that play the game).
    bool touchedSinceShot = false;
    // Game time of the physics steps the body has been through: a frame without a step moves it
    // not at all, so programs that play the game measure its motion against this, not frames.
    double steppedTime = 0.0;

    // A body this slow for this many frames rests on something, which counts as touching it.
    static constexpr float REST_SPEED = 0.3f;
    static constexpr int REST_FRAMES = 6;
    // How much faster than its speed cap the body may seem to move in a frame before it counts as
    // flung by a contact: the cap holds the root, the ragdoll can swing it a little further.
    static constexpr float FLING_SLACK = 4.f;
    // A shot's own push outruns the cap until the steps after it have shared it with the bones.
    static constexpr int SHOT_STEPS = 3;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void ApplyForcesToPlayer();
    void AddForce(float direction);
    void StopPlayer();
    void KillPlayer();
    // Hands a stopped body its taps again once it has been put back somewhere (a lost level that
    // goes on): the jump from where it lay is no fling to hold back, and it starts at rest.
    void Revive();
    void SetShootUp() { shootUp = true; }
    void TakeTaps() { takesTaps = true; }

private:
    void HoldToSpeedCap();
    void MoveBody(const glm::vec3& offset);

    // The last shot's impulse is on the root alone until a physics step shares it with the bones;
    // capping the root's speed before that would throw most of the shot away.
    bool unsharedImpulse = false;
    int stepsSinceFrame = 0;
    int stepsSinceShot = SHOT_STEPS;
    bool hasLastPosition = false;
    glm::vec3 lastPosition{0};
    int restFrames = 0;
};
