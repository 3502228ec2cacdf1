#pragma once
// The renderer of headless runs: components, cameras and their conversions work (at the given
// screen size), nothing is drawn and overlays never run.
#include "engine/render/RenderSystem.h"

namespace engine {

class NullRenderSystem : public RenderSystem {
public:
    explicit NullRenderSystem(int width = 540, int height = 960);
};

}  // namespace engine
