#pragma once
// A flip-book over a texture sheet of uvTileX × uvTileY frames: frames run left to right and
// rows from the top of the sheet down, at `fps` frames per second of game time.
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace engine {
class RendererBase;
}

namespace Framework::UI {

class UVAnimation : public engine::Component {
public:
    int uvTileY = 4;
    int uvTileX = 4;
    float fps = 30.f;
    int index = 0;
    glm::vec2 size{1.f};
    glm::vec2 offset{0.f};
    engine::RendererBase* renderer = nullptr;

    void Start() override;
    void Update() override;
    // The frame shown at game time `t`, with its offset and size.
    void Evaluate(double t);
};

}  // namespace Framework::UI
