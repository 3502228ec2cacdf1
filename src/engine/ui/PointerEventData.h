#pragma once
// What a pointer handler is told: which pointer, where it is and was pressed, and the objects it
// is over, pressed on and dragging.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <glm/vec2.hpp>

namespace engine {

struct PointerEventData {
    // -1 for the mouse, the finger id for a touch.
    int pointerId = -1;
    bool isTouch = false;
    glm::vec2 position{0.f};       // screen pixels, origin bottom-left
    glm::vec2 delta{0.f};          // movement since the last frame
    glm::vec2 pressPosition{0.f};  // where the current press began
    WeakRef<GameObject> pointerEnter;     // object under the pointer (the hit graphic's)
    WeakRef<GameObject> pointerPress;     // object that took the press
    WeakRef<GameObject> rawPointerPress;  // object under the pointer when the press began
    WeakRef<GameObject> pointerDrag;      // object that takes the drag of this press
    bool pressed = false;  // held down
    bool dragging = false;
    bool eligibleForClick = false;
};

}  // namespace engine
