#include "ui/styles/VisualStyleSkyNode.h"

#include "engine/render/RenderSettings.h"

namespace Framework::UI {

void VisualStyleSkyNode::ChangeVisual(int _id) {
    if (!HasStyle(_id, skyboxes.size()) || !HasStyle(_id, fogColors.size())) return;
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.skybox = skyboxes[_id];
    settings.fogColor = fogColors[_id];
}

}  // namespace Framework::UI
