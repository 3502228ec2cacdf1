/*
 * Builds a render system whose back-end draws nothing, at the given size.
 */
#include "engine/render/NullRenderSystem.h"

#include "engine/render/NullRenderBackend.h"

namespace engine {

NullRenderSystem::NullRenderSystem(int width, int height) : RenderSystem(std::make_unique<NullRenderBackend>(width, height)) {}

}  // namespace engine
