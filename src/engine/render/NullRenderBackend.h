#pragma once
// The back-end of headless runs: keeps a screen size and takes every call without drawing, so the
// render system runs its frame as usual and screen captures are refused (no pixels to read).
#include "engine/render/IRenderBackend.h"

namespace engine {

class NullRenderBackend : public IRenderBackend, private IUiTarget {
public:
    NullRenderBackend(int width = 540, int height = 960) : size(width, height) {}

    glm::ivec2 DrawableSize() const override { return size; }
    void BeginFrame() override {}
    int ShadowMapSize() const override { return 1; }
    void RenderShadowMap(const glm::mat4&, const DrawList&) override {}
    void DrawView(const ViewParams&, const SceneLighting&, const DrawList&) override {}
    IUiTarget& BeginUi() override { return *this; }
    void EndUi() override {}
    void EndFrame() override {}
    bool ReadPixels(PixelBuffer&) override { return false; }
    const RenderStats& Stats() const override { return stats; }

private:
    void DrawUiTriangles(const Texture*, const UiVertex*, size_t) override {}
    glm::ivec2 size;
    RenderStats stats;
};

}  // namespace engine
