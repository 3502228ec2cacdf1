/*
 * Draws frames into an off-screen GL context, with scripted input and a fixed time step. Start
 * must succeed before the first frame, because EndFrame swaps the buffers of the context it makes.
 */
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Runners.h"

namespace engine {

bool OffscreenRunner::Start(std::string& error) {
    std::string why;
    context = GlContext::Create(width, height, GlContextMode::Offscreen, why);
    if (!context) {
        error = "cannot make an off-screen GL context: " + why;
        return false;
    }
    context->SetTitle("Blastback");
    return true;
}

std::unique_ptr<IInputSource> OffscreenRunner::CreateInputSource() { return std::make_unique<ScriptedInputSource>(); }

bool OffscreenRunner::BeginFrame(Engine&, int, float& dt) {
    dt = FIXED_FRAME_TIME;
    return true;
}

void OffscreenRunner::EndFrame() { context->SwapBuffers(); }

}  // namespace engine
