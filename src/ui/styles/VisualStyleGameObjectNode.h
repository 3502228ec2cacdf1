#pragma once
// Switches on the scene objects of the style's entry, after switching off those of every entry,
// so an object listed under two styles stays on for either.
#include "ui/styles/VisualStyleGameObjectNodeData.h"
#include "ui/styles/VisualStyleNodeBase.h"

#include <vector>

namespace Framework::UI {

class VisualStyleGameObjectNode : public VisualStyleNodeBase {
public:
    std::vector<VisualStyleGameObjectNodeData> visualStyleGameObjectNodeData;

    void ChangeVisual(int _id) override;
    int GetLength() const override { return static_cast<int>(visualStyleGameObjectNodeData.size()); }
};

}  // namespace Framework::UI
