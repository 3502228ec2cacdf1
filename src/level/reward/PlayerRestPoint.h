#pragma once
// Keeps the pose in which the player's body last lay still on a top of the course, clear of deadly
// obstacles, and puts the body back into it when a lost level goes on (the resume offer taken):
// at rest a little above that top, its taps handed back, the enemy bullets in flight gone and, for
// a short grace time, every new one retired and no enemy about to fire.
#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

class ImpulseScript;

class PlayerRestPoint : public engine::Component {
public:
    static constexpr int GROUND_LAYER = 0;
    static constexpr int DEADLY_LAYER = 11;
    // The root must lie within this height above a top, and this far inside its ends.
    static constexpr float MOST_ABOVE_TOP = 2.5f;
    static constexpr float TOP_EDGE = 0.4f;

    ImpulseScript* impulseScript = nullptr;  // the player's body controller; found when not set
    float restSpeed = 0.5f;                  // m/s of the root below which the body lies still
    int restFrames = 10;                     // frames it must lie still before its pose counts
    float hazardClearance = 3.f;             // metres to the nearest deadly obstacle, sideways
    float dropHeight = 0.25f;                // put back this much above the kept pose
    float graceTime = 2.f;                   // seconds of game time without enemy fire after

    void Start() override;
    void LateUpdate() override;

    // Puts the body back into the kept pose and hands it its taps again; nothing without a pose.
    void PutBack();
    bool HasPose() const { return hasPose; }
    // The root's position in the kept pose.
    glm::vec3 KeptRootPosition() const;
    float GraceLeft() const { return graceLeft; }

private:
    struct Pose {
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    };
    struct Top {
        float x0, x1, top;
    };

    void GatherCourse();
    void KeepPose();
    const Top* TopUnder(const glm::vec3& at) const;
    bool NearDeadlyObstacle(const glm::vec3& at, float top) const;
    void RetireEnemyBullets();
    void HoldEnemyFire();

    std::vector<engine::Rigidbody*> bodies;  // the root first, then the bones
    std::vector<Pose> kept;
    std::vector<Top> tops;
    std::vector<engine::Collider*> deadly;
    bool gathered = false;
    bool hasPose = false;
    int stillFrames = 0;
    float graceLeft = 0.f;
};
