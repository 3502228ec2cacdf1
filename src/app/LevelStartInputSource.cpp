/*
 * Forwards polls to the wrapped script only once the level has started and time runs, numbering
 * them by its own clock.
 */
#include "app/LevelStartInputSource.h"

#include "engine/core/Time.h"

namespace app {

namespace {
bool TimeRuns() { return engine::Time::DeltaTime() > 0.f; }
}  // namespace

void LevelStartInputSource::LevelStarted(bool restart, std::unique_ptr<engine::IInputSource> next) {
    if (started && !restart) return;
    if (next) {
        script = std::move(next);
        // The new script missed any earlier SetScreenSize call, so the remembered size is passed
        // on; width 0 means none is known.
        if (width > 0) script->SetScreenSize(width, height);
    }
    started = true;
    clock = 0;
}

void LevelStartInputSource::Poll(uint64_t, std::vector<engine::InputEvent>& out) {
    lastFrameHeld = !TimeRuns() || (holdCheck && holdCheck());
    if (!started || lastFrameHeld) return;
    // Raised before the poll, so the first frame after a start is 1, not 0.
    ++clock;
    script->Poll(clock, out);
}

void LevelStartInputSource::SetScreenSize(int w, int h) {
    width = w;
    height = h;
    script->SetScreenSize(w, h);
}

}  // namespace app
