#pragma once
// What the devices look like during one frame: pointer buttons, pointer position, touches, keys
// and the scroll wheel, built from the frame's events. A press and a release that arrive in the
// same frame are spread over two frames (down in this one, up in the next), so a reader that
// looks for "went down this frame" never misses a short tap.
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace engine {

class InputState {
public:
    static constexpr int BUTTON_COUNT = 3;
    // Fingers kept without growing the list.
    static constexpr size_t RESERVED_TOUCHES = 10;

    InputState() { touches.reserve(RESERVED_TOUCHES); }

    // Starts a frame: clears what happened in the last one and finishes the releases it put off.
    void BeginFrame();
    void Apply(const InputEvent& event);

    bool ButtonDown(int button) const;
    bool ButtonHeld(int button) const;
    bool ButtonUp(int button) const;
    glm::vec2 PointerPosition() const { return pointer; }
    glm::vec2 PointerDelta() const { return pointerDelta; }

    const std::vector<Touch>& Touches() const { return touches; }

    bool KeyDown(const std::string& key) const { return keysDown.count(key) > 0; }
    bool KeyHeld(const std::string& key) const { return keysHeld.count(key) > 0; }
    bool KeyUp(const std::string& key) const { return keysUp.count(key) > 0; }
    bool AnyKeyDown() const { return !keysDown.empty(); }
    float Scroll() const { return scroll; }

private:
    struct Button {
        bool held = false, down = false, up = false, releaseNextFrame = false;
    };
    Touch* FindTouch(int finger);
    void PressButton(int button);
    void ReleaseButton(int button);
    void TouchDown(int finger, glm::vec2 position);
    void TouchMove(int finger, glm::vec2 position);
    void TouchEnd(int finger, glm::vec2 position, bool cancel, bool moved);
    void KeyPress(const std::string& key);
    void KeyRelease(const std::string& key);
    void LetGoOfEverything();

    std::array<Button, BUTTON_COUNT> buttons;
    glm::vec2 pointer{0};
    glm::vec2 pointerDelta{0};
    std::vector<Touch> touches;
    struct PendingEnd {
        int finger;
        glm::vec2 position;
        bool cancel;
    };
    std::vector<PendingEnd> pendingTouchEnds;
    std::set<std::string> keysHeld, keysDown, keysUp, pendingKeyUps;
    float scroll = 0;
};

}  // namespace engine
