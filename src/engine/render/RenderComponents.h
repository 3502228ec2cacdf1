#pragma once
// Registers the render components (MeshRenderer, SpriteRenderer, Camera, Light, ParticleSystem),
// the loaders of materials (assets/<path>.json) and textures (assets/<path>.png), and the
// "render" section of scene settings.
#include "engine/data/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry = ComponentRegistry::Get());

}  // namespace engine
