/*
 * Shows one style in two passes over the listed objects, everything off and then the chosen entry
 * on, skipping those that are no longer alive.
 */
#include "ui/styles/VisualStyleGameObjectNode.h"

#include "engine/core/GameObject.h"

namespace Framework::UI {

void VisualStyleGameObjectNode::ChangeVisual(int _id) {
    // Tested before the first pass, so an id without an entry leaves the objects as they were
    // instead of all switched off.
    if (!HasStyle(_id, visualStyleGameObjectNodeData.size())) return;
    for (auto& entry : visualStyleGameObjectNodeData)
        for (engine::GameObject* go : entry.gameObjectArray)
            if (engine::IsAlive(go)) go->SetActive(false);
    for (engine::GameObject* go : visualStyleGameObjectNodeData[_id].gameObjectArray)
        if (engine::IsAlive(go)) go->SetActive(true);
}

}  // namespace Framework::UI
