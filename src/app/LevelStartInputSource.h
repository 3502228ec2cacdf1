#pragma once
// Plays a stored solution from the start of the level rather than the start of the run, so the
// same taps win whether the run opens on the preloader or straight in the game scene. Frame 1 of
// the script is the frame in which the game scene loads; nothing plays before that.
#include "engine/input/IInputSource.h"

#include <memory>

namespace app {

class LevelStartInputSource : public engine::IInputSource {
public:
    explicit LevelStartInputSource(std::unique_ptr<engine::IInputSource> script) : script(std::move(script)) {}

    // Called when the game scene has loaded in engine frame `frame`.
    void LevelStarted(uint64_t frame);
    bool Started() const { return started; }

    void Poll(uint64_t frame, std::vector<engine::InputEvent>& out) override;
    void SetScreenSize(int width, int height) override { script->SetScreenSize(width, height); }

private:
    std::unique_ptr<engine::IInputSource> script;
    bool started = false;
    uint64_t offset = 0;
};

}  // namespace app
