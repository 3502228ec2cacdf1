#pragma once
// Debris: throws its parts apart when it starts and removes itself 7 s later.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

class DestructiblePartsClearTimer : public engine::Component {
public:
    static constexpr float BLAST_FORCE = 500.f;
    static constexpr float BLAST_RADIUS = 100.f;
    static constexpr float KILL_DELAY = 5.f;
    static constexpr float CLEAR_DELAY = 2.f;

    engine::Material* _material = nullptr;
    engine::Color _from;
    bool _importMaterial = false;
    engine::Color to;
    std::vector<engine::MeshRenderer*> myRenderer;
    float tweenTimer = 0.f;

    DestructiblePartsClearTimer();
    ~DestructiblePartsClearTimer() override;

    void Start() override;
    // Keeps its own copy: the source is often the broken prop's own material, which goes with it.
    void SetMaterial(const engine::Material* material);
    void KillThis();
    void Clear();
    void UpdateColor(const engine::Color& newColor);
    // Takes at the level's load the room its start needs, for a copy kept until the break.
    void Reserve();

private:
    std::unique_ptr<engine::Material> materialCopy;
    std::vector<engine::Rigidbody*> parts;
};
