#pragma once
// The game's view of the input devices during this frame (read from the current engine's
// InputSystem; without one, nothing is pressed). Positions are in pixels with the origin at the
// bottom-left corner of the screen and y pointing up, as common engines report them, so screen
// positions, touches and the camera's screen-to-world conversion share one convention.
#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {

class Input {
public:
    // Pointer buttons: 0 primary (left mouse button or the first finger), 1 secondary, 2 middle.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 MousePosition();

    static int TouchCount();
    // The touch at `index` (0 .. TouchCount() - 1), in the order the fingers came down.
    static Touch GetTouch(int index);

    // Keys by lower-case name: "s", "f1", "space", "return", "escape", "left shift", "up".
    static bool GetKeyDown(const std::string& key);
    static bool GetKey(const std::string& key);
    static bool GetKeyUp(const std::string& key);
    static bool AnyKeyDown();

    // "Mouse ScrollWheel": wheel movement this frame, 0.1 per notch, positive away from the user.
    // "Mouse X" / "Mouse Y": pointer movement this frame, 0.1 per pixel.
    static float GetAxis(const std::string& axisName);
};

}  // namespace engine
