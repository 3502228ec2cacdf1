#pragma once
// Where the input system gets its events each frame: the devices (SdlInputSource) or a script
// of recorded events (ScriptedInputSource).
#include "engine/input/InputEvent.h"

#include <cstdint>
#include <vector>

namespace engine {

class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Appends the events that belong to engine frame `frame`, in the order they happened.
    virtual void Poll(uint64_t frame, std::vector<InputEvent>& out) = 0;
    // Size of the screen in pixels, which positions are given in.
    virtual void SetScreenSize(int width, int height) = 0;
};

}  // namespace engine
