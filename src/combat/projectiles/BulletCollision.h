#pragma once
// One projectile (rocket or enemy bullet): flies straight along its forward axis, retires on its
// first contact, on leaving the play area or after 3 s; a rocket sets off a blast where it lands.
#include "engine/core/Component.h"

class BulletCollision : public engine::Component {
public:
    static constexpr float LIFETIME = 3.f;
    static constexpr int PLAY_AREA_LAYER = 27;

    float Speed = 0.f;
    bool Explosion = false;
    bool moving = false;
    bool finalBullet = false;

    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerExit(engine::Collider* other) override;

    void StartMoving() { moving = true; }
    void MakeFinalBullet() { finalBullet = true; }
    void DestructionTimer();
    engine::Routine Destruct();
};
