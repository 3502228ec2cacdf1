#pragma once
// The window's SDL event loop: input events go to the input source, quitting and focus are
// reported back. SDL types stay behind this.

namespace engine {

class SdlInputSource;
class Engine;

struct PumpResult {
    bool quit = false;
};

// Takes every waiting event; `input` may be null.
PumpResult PumpEvents(SdlInputSource* input, Engine& engine);

}  // namespace engine
