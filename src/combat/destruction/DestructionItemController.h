#pragma once
// A breakable prop: a layer-8 body breaks it into debris; a fast layer-12 body sets off a blast.
#include "combat/destruction/DebrisReserve.h"
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

class DestructionItemController : public engine::Component {
public:
    static constexpr int BLAST_LAYER = 8;
    static constexpr int HEAVY_LAYER = 12;

    engine::GameObject* DestructedMesh = nullptr;
    float magnitudeDestructionValue = 1.f;

    // Keeps its debris ready from the level's load on, so the break makes nothing.
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Destruct(const glm::vec3& position);

private:
    engine::MeshRenderer* BrokenRenderer();
    DebrisReserve debris;
};
