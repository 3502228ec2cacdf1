#pragma once
// A bonus cube at the finish: breaking it spawns half-scale debris in the box material and wins.
#include "combat/destruction/DebrisReserve.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

class LevelPlayBase;

class BonusCubeDestruction : public engine::Component {
public:
    LevelPlayBase* gameManager = nullptr;
    engine::Material* BoxMaterial = nullptr;
    engine::GameObject* DestroyedBox = nullptr;
    float magnitudeDestructionValue = 1.f;

    void Start() override;
    void DestroySelf();
    // Breaking a cube as every caller does it: DestroySelf (debris, the win), the reward the cube
    // carries when the player landed on it, and the cube's whole bonus block, gone at the end of
    // the frame (so DestroySelf still runs on a live cube).
    void Break(bool payReward);

private:
    DebrisReserve debris;  // made when the cube starts, so the winning break makes nothing
};
