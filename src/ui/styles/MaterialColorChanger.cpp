/*
 * Applies the stored colour to the live renderers at start and after each SetMaterialColor.
 */
#include "ui/styles/MaterialColorChanger.h"

#include "engine/render/RendererBase.h"

namespace Framework::UI {

void MaterialColorChanger::Start() { ChangeColor(); }

// Call this after writing materialColor directly, or the renderers keep the old colour.
void MaterialColorChanger::ChangeColor() {
    for (engine::RendererBase* r : render)
        if (engine::IsAlive(r)) r->SetColorOverride(materialColor);
}

void MaterialColorChanger::SetMaterialColor(const engine::Color& _newCol) {
    materialColor = _newCol;
    ChangeColor();
}

}  // namespace Framework::UI
