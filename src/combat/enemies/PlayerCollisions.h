#pragma once
// On the player's body: an enemy bullet (layer 9) or a deadly obstacle (layer 11) loses the level.
#include "engine/core/Component.h"

class LevelPlayBase;
class ShootScript;
class ImpulseScript;

class PlayerCollisions : public engine::Component {
public:
    static constexpr int ENEMY_BULLET_LAYER = 9;
    static constexpr int DEADLY_LAYER = 11;

    LevelPlayBase* gameManager = nullptr;
    ShootScript* shootScript = nullptr;  // scene field "ShootScript"
    ImpulseScript* impulseScript = nullptr;  // scene field "ImpulseScript"

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void StopPlayer();
};
