#pragma once
// On the enemy's animated model: relays the shooting animation's event to the enemy.
#include "engine/core/Component.h"

class EnemyBehaviour;

class EnemyAnimationReceiver : public engine::Component {
public:
    EnemyBehaviour* enemyBehaviour = nullptr;  // scene field "EnemyBehaviour"

    void ShootFX();
};
