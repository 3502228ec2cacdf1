#pragma once
// Picks the back-end of a run: GL on the run's context, or the null back-end when nothing is drawn.
#include "engine/render/IRenderBackend.h"

#include <memory>
#include <string>

namespace engine {

class GlContext;

// The GL back-end on `context`; the null back-end of width x height when `context` is null.
// nullptr with `error` set when the GL back-end cannot be made.
std::unique_ptr<IRenderBackend> CreateRenderBackend(GlContext* context, int width, int height, std::string& error);

}  // namespace engine
