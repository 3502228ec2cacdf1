#include "engine/core/Engine.h"
#include "engine/input/SdlInputSource.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Runners.h"

#include <algorithm>

namespace engine {

bool WindowRunner::Start(std::string& error) {
    std::string why;
    context = GlContext::Create(width, height, GlContextMode::Window, why);
    if (!context) {
        error = "cannot open a window (" + why + "); without a display, run with --offscreen or --headless";
        return false;
    }
    context->SetTitle("Blastback");
    return true;
}

std::unique_ptr<IInputSource> WindowRunner::CreateInputSource() {
    auto source = std::make_unique<SdlInputSource>();
    input = source.get();
    return source;
}

bool WindowRunner::BeginFrame(Engine& engine, int frameIndex, float& dt) {
    context->FollowPageCanvas();
    if (PumpEvents(input, engine).quit) return false;
    // Touches and clicks are reported in the drawable's pixels, whatever size the window took.
    if (input) input->SetScreenSize(context->Width(), context->Height());
    auto now = std::chrono::steady_clock::now();
    // The first frame has no frame before it to measure from.
    dt = frameIndex > 0 ? std::min(MAX_FRAME_TIME, std::chrono::duration<float>(now - lastFrame).count())
                        : FIXED_FRAME_TIME;
    lastFrame = now;
    return true;
}

void WindowRunner::EndFrame() { context->SwapBuffers(); }

}  // namespace engine
