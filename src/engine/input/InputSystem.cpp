/*
 * Feeds the frame's events from the source into the input state, and keeps the source informed of
 * the screen size.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"

namespace engine {

InputSystem::InputSystem(std::unique_ptr<IInputSource> s) {
    events.reserve(RESERVED_EVENTS);
    SetSource(std::move(s));
}

InputSystem::~InputSystem() = default;

void InputSystem::PollInput() {
    // Runs even without a source, so that one-frame marks still clear and put-off releases finish.
    state.BeginFrame();
    if (!source) return;
    events.clear();
    source->Poll(Time::FrameCount(), events);
    for (const InputEvent& e : events) state.Apply(e);
}

void InputSystem::SetSource(std::unique_ptr<IInputSource> newSource) {
    source = std::move(newSource);
    // A new source learns the size before its first poll.
    if (source) source->SetScreenSize(screenWidth, screenHeight);
}

void InputSystem::SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
    if (source) source->SetScreenSize(width, height);
}

}  // namespace engine
