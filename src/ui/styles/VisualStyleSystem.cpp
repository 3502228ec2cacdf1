/*
 * Gathers the scene's style nodes and passes a style id on to them. Start fills the list before
 * raising InitEndAction, so listeners can already use it; ChangeVisual fills it itself when called
 * earlier.
 */
#include "ui/styles/VisualStyleSystem.h"

#include "engine/core/ObjectQueries.h"
#include "ui/styles/VisualStyleNodeBase.h"

namespace Framework::UI {

void VisualStyleSystem::FindNodes() {
    // Nodes on inactive objects are not found.
    visualStyleNodes = engine::FindObjectsOfType<VisualStyleNodeBase>();
}

void VisualStyleSystem::Start() {
    FindNodes();
    InitEndAction.Raise();
}

void VisualStyleSystem::ChangeVisual(int _visualId) {
    // Searches only while the list is empty. Once it holds nodes, one activated later is not
    // picked up here.
    if (visualStyleNodes.empty()) FindNodes();
    currentVisualStyleId = _visualId;
    // The list is kept between calls, so a node may have been destroyed since it was found.
    for (VisualStyleNodeBase* node : visualStyleNodes)
        if (engine::IsAlive(node) && node->GetLength() > 0) node->ChangeVisual(_visualId);
}

}  // namespace Framework::UI
