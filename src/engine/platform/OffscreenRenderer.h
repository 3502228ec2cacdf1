#pragma once
// A real GL context without a display and a render system on it: renders engine frames into
// pixels (tests, tools). Declare it after the Engine it renders.
//
//   std::string error;
//   auto renderer = OffscreenRenderer::Create(540, 960, error);
//   PixelBuffer frame = renderer->RenderFrame(eng);
#include "engine/platform/GlContext.h"
#include "engine/render/PixelBuffer.h"

#include <memory>
#include <string>

namespace engine {

class Engine;
class RenderSystem;

class OffscreenRenderer {
public:
    // nullptr with `error` set when no off-screen context can be made.
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height, std::string& error, GlApi api = GlApi::Any);
    ~OffscreenRenderer();

    RenderSystem& System() { return *system; }
    GlContext& Context() { return *context; }
    // Runs one frame of `eng` with this renderer attached and returns its picture.
    PixelBuffer RenderFrame(Engine& eng, float dt = 1.f / 60.f);
    // Attaches the render system to `eng` (RenderFrame does it on first use).
    void Attach(Engine& eng);

private:
    OffscreenRenderer() = default;
    std::unique_ptr<GlContext> context;
    std::unique_ptr<RenderSystem> system;
};

}  // namespace engine
