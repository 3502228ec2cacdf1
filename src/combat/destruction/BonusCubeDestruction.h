#pragma once
// A bonus cube at the finish: breaking it spawns half-scale debris in the box material and wins.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

class GameManager;

class BonusCubeDestruction : public engine::Component {
public:
    GameManager* gameManager = nullptr;
    engine::Material* BoxMaterial = nullptr;
    engine::GameObject* DestroyedBox = nullptr;
    float magnitudeDestructionValue = 1.f;

    void Start() override;
    void DestroySelf();
};
