#pragma once
// Turns the events of its source into this frame's input state, at the input step of every
// frame. The Input facade reads the current engine's input system.
#include "engine/core/Engine.h"
#include "engine/input/IInputSource.h"
#include "engine/input/InputState.h"

#include <memory>
#include <vector>

namespace engine {

class InputSystem : public IEngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::InputEvents; }
    explicit InputSystem(std::unique_ptr<IInputSource> source = nullptr);
    ~InputSystem() override;

    void PollInput() override;

    void SetSource(std::unique_ptr<IInputSource> newSource);
    IInputSource* Source() const { return source.get(); }
    // Tells the source the screen size (pixels) positions are given in.
    void SetScreenSize(int width, int height);
    const InputState& State() const { return state; }

private:
    std::unique_ptr<IInputSource> source;
    InputState state;
    // Room for a frame's events from the start, so the first taps allocate nothing.
    static constexpr size_t RESERVED_EVENTS = 64;
    std::vector<InputEvent> events;
    int screenWidth = 1080, screenHeight = 1920;
};

}  // namespace engine
