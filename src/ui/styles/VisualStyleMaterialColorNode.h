#pragma once
// Gives every colour changer of the node the style's colour, in array order.
#include "engine/core/Color.h"
#include "ui/styles/VisualStyleNodeBase.h"

#include <vector>

namespace Framework::UI {

class MaterialColorChanger;

class VisualStyleMaterialColorNode : public VisualStyleNodeBase {
public:
    std::vector<engine::Color> colors;
    std::vector<MaterialColorChanger*> materialColorChangers;

    void ChangeVisual(int _id) override;
    int GetLength() const override { return static_cast<int>(materialColorChangers.size()); }
};

}  // namespace Framework::UI
