/*
 * Maps a run mode to a new runner object.
 */
#include "engine/platform/Runner.h"

#include "engine/platform/Runners.h"

namespace engine {

std::unique_ptr<Runner> Runner::Create(RunMode mode, int width, int height) {
    switch (mode) {
        case RunMode::Window: return std::make_unique<WindowRunner>(width, height);
        case RunMode::Offscreen: return std::make_unique<OffscreenRunner>(width, height);
        // Leaves the switch for the return below, which also covers values outside the enum.
        case RunMode::Headless: break;
    }
    return std::make_unique<HeadlessRunner>(width, height);
}

}  // namespace engine
