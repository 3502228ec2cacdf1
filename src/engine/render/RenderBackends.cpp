/*
 * Chooses the back-end by whether a surface exists. Width and height count only without one, and
 * `error` is written only when GL creation fails, with the reason prefixed.
 */
#include "engine/render/RenderBackends.h"

#include "engine/render/GlRenderBackend.h"
#include "engine/render/IRenderSurface.h"
#include "engine/render/NullRenderBackend.h"

namespace engine {

std::unique_ptr<IRenderBackend> CreateRenderBackend(IRenderSurface* surface, int width, int height, std::string& error) {
    if (!surface) return std::make_unique<NullRenderBackend>(width, height);
    std::string why;
    auto backend = GlRenderBackend::Create(*surface, why);
    if (!backend) {
        error = "renderer: " + why;
        return nullptr;
    }
    return backend;
}

}  // namespace engine
