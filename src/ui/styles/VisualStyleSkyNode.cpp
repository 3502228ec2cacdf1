#include "ui/styles/VisualStyleSkyNode.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace Framework::UI {

void VisualStyleSkyNode::ChangeVisual(int _id) {
    if (!HasStyle(_id, skyboxes.size()) || !HasStyle(_id, fogColors.size())) return;
    if (waterMaterial && !HasStyle(_id, waterColors.size())) return;
    shownStyle = _id;
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.skybox = skyboxes[_id];
    settings.fogColor = fogColors[_id];
    if (waterMaterial) waterMaterial->color = waterColors[_id];
}

// A level's own AmbientController sets its sky and fog when the level starts, which in a scene
// with styles is after the style was chosen: the style's sky stands, so it is put back.
void VisualStyleSkyNode::LateUpdate() {
    if (shownStyle < 0) return;
    const engine::RenderSettings& settings = engine::RenderSettings::Current();
    if (settings.skybox != skyboxes[shownStyle] || settings.fogColor != fogColors[shownStyle]) ChangeVisual(shownStyle);
}

}  // namespace Framework::UI
