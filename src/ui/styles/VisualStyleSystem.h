#pragma once
// Applies one style id to every style node of the scene at once.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"

#include <vector>

namespace Framework::UI {

class VisualStyleNodeBase;

class VisualStyleSystem : public engine::Component {
public:
    int currentVisualStyleId = 0;
    std::vector<VisualStyleNodeBase*> visualStyleNodes;
    // Raised once the nodes have been found.
    engine::Notification<> InitEndAction;

    void Start() override;
    void ChangeVisual(int _visualId);

private:
    void FindNodes();
};

}  // namespace Framework::UI
