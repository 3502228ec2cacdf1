#include "engine/render/NullRenderSystem.h"

#include "engine/render/NullRenderBackend.h"
#include "engine/render/Screen.h"

namespace engine {

NullRenderSystem::NullRenderSystem(int width, int height) : RenderSystem(std::make_unique<NullRenderBackend>(width, height)) {
    Screen::SetSize(width, height);
}

void NullRenderSystem::Render() {
    glm::ivec2 size = backend->DrawableSize();
    Screen::SetSize(size.x, size.y);
    WritePendingCaptures();
}

}  // namespace engine
