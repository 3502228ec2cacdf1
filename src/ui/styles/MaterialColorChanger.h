#pragma once
// Colours its renderers through a per-renderer override of "_Color", so renderers that share a
// material can carry different colours and the shared material stays as it is.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class RendererBase;
}

namespace Framework::UI {

class MaterialColorChanger : public engine::Component {
public:
    engine::Color materialColor = engine::Color::White();
    std::vector<engine::RendererBase*> render;

    void Start() override;
    void ChangeColor();
    void SetMaterialColor(const engine::Color& _newCol);
    engine::Color GetMaterialColor() const { return materialColor; }
};

}  // namespace Framework::UI
