#pragma once
// The scene's sky, fog colour and water colour per style, so the far course blends into its sky
// and the water under the gaps matches it. The other nodes reach cameras, renderers and objects;
// the sky and fog are scene-wide render settings, and every level's water shares one material.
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
    // The material every level's water is drawn with, and its colour per style (optional).
    engine::Material* waterMaterial = nullptr;
    std::vector<engine::Color> waterColors;

    void ChangeVisual(int _id) override;
    int GetLength() const override { return static_cast<int>(skyboxes.size()); }
    void LateUpdate() override;

    // The style last shown, or -1.
    int ShownStyle() const { return shownStyle; }

private:
    int shownStyle = -1;
};

}  // namespace Framework::UI
