#pragma once
// Picks the back-end of a run: GL on the run's context, or the null back-end when nothing is drawn.
#include "engine/render/IRenderBackend.h"

#include <memory>
#include <string>

namespace engine {

class IRenderSurface;

// The GL back-end on `surface`; the null back-end of width x height when `surface` is null.
// nullptr with `error` set when the GL back-end cannot be made.
std::unique_ptr<IRenderBackend> CreateRenderBackend(IRenderSurface* surface, int width, int height, std::string& error);

}  // namespace engine
