#pragma once
// The root of a UI tree drawn over the 3D picture. A root canvas covers the screen: it is laid
// out in canvas units scaled from a reference resolution (1080 × 1920 portrait) to the window,
// matching the width, the height or a blend of both. Canvases draw in ascending sorting order;
// within a canvas the hierarchy order decides (later objects draw on top).
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    glm::vec2 referenceResolution{1080.f, 1920.f};
    // 0 scales with the width, 1 with the height, between blends the two logarithmically.
    float matchWidthOrHeight = 0.f;
    // Keeps the whole reference area on screen instead: the smaller of the width and height
    // ratios scales, so a wider screen (3:4) does not crop the top and bottom of a tall layout.
    bool expand = false;

    // Pixels per canvas unit on a screen of this size.
    float ScaleFactorFor(glm::vec2 screenSize) const;
    // Pixels per canvas unit as last fitted (the root canvas's for a nested one).
    float ScaleFactor() const;
    // A canvas with no canvas above it.
    bool IsRootCanvas() const;
    // Makes the root canvas cover the screen: its rectangle is the screen in canvas units and its
    // transform maps canvas units to pixels.
    void FitToScreen(glm::vec2 screenSize);

    // Enabled root canvases on active objects, in drawing order (last one on top).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    static std::vector<Canvas*> RootCanvasesInDrawOrder(Engine& e);
    // The same into `out` (cleared first), so a caller that keeps its list does not allocate.
    static void RootCanvasesInDrawOrder(Engine& e, std::vector<Canvas*>& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float scaleFactor = 1.f;
};

}  // namespace engine
