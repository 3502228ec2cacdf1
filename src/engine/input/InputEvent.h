#pragma once
// A device event as the input sources hand it to the input system, free of any SDL type.
#include <glm/vec2.hpp>

#include <string>

namespace engine {

struct InputEvent {
    enum class Type {
        PointerMove,  // position
        PointerDown,  // button, position
        PointerUp,    // button, position
        TouchDown,    // finger, position
        TouchMove,    // finger, position
        TouchUp,      // finger, position
        TouchCancel,  // finger
        KeyDown,      // key
        KeyUp,        // key
        Scroll,       // amount (scroll axis units)
        FocusLost,    // everything held is let go
    };

    Type type = Type::PointerMove;
    int button = 0;  // pointer button (0 primary, 1 secondary, 2 middle) or finger id
    glm::vec2 position{0};
    std::string key;
    float amount = 0;

    static InputEvent Pointer(Type type, int button, glm::vec2 position) { return {type, button, position, {}, 0}; }
    static InputEvent Finger(Type type, int finger, glm::vec2 position) { return {type, finger, position, {}, 0}; }
    static InputEvent Key(Type type, std::string key) { return {type, 0, {}, std::move(key), 0}; }
    static InputEvent ScrollBy(float amount) { return {Type::Scroll, 0, {}, {}, amount}; }
};

}  // namespace engine
