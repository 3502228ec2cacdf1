#include "app/LevelStartInputSource.h"

namespace app {

void LevelStartInputSource::LevelStarted(uint64_t frame) {
    // A reload of the scene (a replay of the level) keeps the first start: the script is one run.
    if (started) return;
    started = true;
    offset = frame - 1;
}

void LevelStartInputSource::Poll(uint64_t frame, std::vector<engine::InputEvent>& out) {
    if (started && frame > offset) script->Poll(frame - offset, out);
}

}  // namespace app
