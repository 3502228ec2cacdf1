#pragma once
// Sets the background colour of its cameras to the style's colour.
#include "engine/core/Color.h"
#include "ui/styles/VisualStyleNodeBase.h"

#include <vector>

namespace engine {
class Camera;
}

namespace Framework::UI {

class VisualStyleCameraColorNode : public VisualStyleNodeBase {
public:
    std::vector<engine::Color> colors;
    std::vector<engine::Camera*> cams;

    void ChangeVisual(int _id) override;
    int GetLength() const override { return static_cast<int>(cams.size()); }
};

}  // namespace Framework::UI
