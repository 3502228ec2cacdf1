/*
 * Renders engine frames to pixel buffers through an off-screen GL context. Create builds the
 * context first, then the backend on it, then the render system that owns the backend.
 */
#include "engine/platform/OffscreenRenderer.h"

#include "engine/core/Engine.h"
#include "engine/platform/GlContext.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, std::string& error, GlApi api) {
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    r->context = GlContext::Create(width, height, GlContextMode::Offscreen, error, api);
    if (!r->context) return nullptr;
    auto backend = GlRenderBackend::Create(*r->context, error);
    // Returning drops the half-built renderer, and the context with it.
    if (!backend) return nullptr;
    r->system = std::make_unique<RenderSystem>(std::move(backend));
    return r;
}

OffscreenRenderer::~OffscreenRenderer() {
    system.reset();  // leaves its engine; GL objects go while the context still exists
}

void OffscreenRenderer::Attach(Engine& eng) { eng.AddSystem(system.get()); }

PixelBuffer OffscreenRenderer::RenderFrame(Engine& eng, float dt) {
    Attach(eng);
    eng.RunFrame(dt);
    PixelBuffer pixels;
    // Read before the swap, which leaves the back buffer's contents undefined.
    system->ReadPixels(pixels);
    context->SwapBuffers();
    return pixels;
}

}  // namespace engine
