/*
 * Supplies scripted input and a fixed time step for each frame, and never asks to stop.
 */
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Runners.h"

namespace engine {

std::unique_ptr<IInputSource> HeadlessRunner::CreateInputSource() { return std::make_unique<ScriptedInputSource>(); }

bool HeadlessRunner::BeginFrame(Engine&, int, float& dt) {
    dt = FIXED_FRAME_TIME;
    return true;
}

}  // namespace engine
