#pragma once
// One finger on the screen during this frame.
#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

enum class TouchPhase : int32_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // Small number that stays the finger's for the whole touch; freed ones are reused.
    int fingerId = 0;
    // Pixels, origin at the bottom-left corner (like Input::MousePosition).
    glm::vec2 position{0};
    // Movement since the previous frame.
    glm::vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
