#pragma once
// Plays a scripted run (a stored solution or a replay file) on the clock of the level: its frame n
// is the n-th frame of the level's simulation, which starts in the frame after the level starts
// (the menu's play and the level's load; with no menu flow, the frame the game scene loads).
// Frames that begin while game time is held (time scale 0, or a level template load under way)
// pass no taps and are not counted.
#include "engine/input/IInputSource.h"

#include <functional>
#include <memory>

namespace app {

class LevelStartInputSource : public engine::IInputSource {
public:
    explicit LevelStartInputSource(std::unique_ptr<engine::IInputSource> script) : script(std::move(script)) {}

    // The level starts: the script plays from the next frame on. A later start (a replay of the
    // level) keeps the first one, unless `restart`, when `next` (if given) is the script from now on.
    void LevelStarted(bool restart = false, std::unique_ptr<engine::IInputSource> next = nullptr);
    bool Started() const { return started; }
    // Frames of the script played so far.
    uint64_t Clock() const { return clock; }

    // Whether game time is held besides a time scale of 0 (a level template load under way).
    void SetHoldCheck(std::function<bool()> check) { holdCheck = std::move(check); }

    void Poll(uint64_t frame, std::vector<engine::InputEvent>& out) override;
    void SetScreenSize(int width, int height) override;

private:
    std::unique_ptr<engine::IInputSource> script;
    bool started = false;
    uint64_t clock = 0;
    bool lastFrameHeld = false;  // whether the frame being run began held
    std::function<bool()> holdCheck;
    int width = 0, height = 0;
};

}  // namespace app
