#pragma once
// The scene's sky and fog colour per style, so the far course blends into its sky. The other
// nodes reach cameras, renderers and objects; the sky and fog are scene-wide render settings.
#include "engine/core/Color.h"
#include "ui/styles/VisualStyleNodeBase.h"

#include <vector>

namespace engine {
class Material;
}

namespace Framework::UI {

class VisualStyleSkyNode : public VisualStyleNodeBase {
public:
    std::vector<engine::Material*> skyboxes;
    std::vector<engine::Color> fogColors;

    void ChangeVisual(int _id) override;
    int GetLength() const override { return static_cast<int>(skyboxes.size()); }
};

}  // namespace Framework::UI
