/*
 * Picks one colour by style id and hands it to the live changers.
 */
#include "ui/styles/VisualStyleMaterialColorNode.h"

#include "ui/styles/MaterialColorChanger.h"

namespace Framework::UI {

void VisualStyleMaterialColorNode::ChangeVisual(int _id) {
    // Checked against colors because GetLength counts the changers: a node may have targets and
    // still lack a colour for this id.
    if (!HasStyle(_id, colors.size())) return;
    for (MaterialColorChanger* changer : materialColorChangers)
        if (engine::IsAlive(changer)) changer->SetMaterialColor(colors[_id]);
}

}  // namespace Framework::UI
