/*
 * Colours the live cameras by style id; an id that HasStyle refuses leaves them as they are.
 */
#include "ui/styles/VisualStyleCameraColorNode.h"

#include "engine/render/Camera.h"

namespace Framework::UI {

void VisualStyleCameraColorNode::ChangeVisual(int _id) {
    if (!HasStyle(_id, colors.size())) return;
    for (engine::Camera* cam : cams)
        if (engine::IsAlive(cam)) cam->backgroundColor = colors[_id];
}

}  // namespace Framework::UI
