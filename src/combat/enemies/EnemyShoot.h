#pragma once
// The enemy's launcher: one pooled enemy bullet along the muzzle's forward axis.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class EnemyShoot : public engine::Component {
public:
    engine::GameObject* ShootingPoint = nullptr;

    void SpawnBullet();
};
