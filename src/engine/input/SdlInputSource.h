#pragma once
// Input from the devices through SDL. The application shell owns the SDL event loop: it calls
// SDL_PollEvent, handles quitting itself and hands every event to HandleEvent, which keeps the
// input ones (pointer, wheel, fingers, keys, focus loss) for the next frame's PollInput.
// Mouse events that SDL makes from fingers drive the pointer, as on a phone; touch events that
// SDL makes from the mouse are dropped, so a mouse alone gives no touches.
#include "engine/input/IInputSource.h"

#include <cstdint>
#include <string>
#include <vector>

// SDL's own types stay in the source file; includers need no SDL headers.
union SDL_Event;

namespace engine {

class SdlInputSource : public IInputSource {
public:
    // Returns true when the event was an input event it kept.
    bool HandleEvent(const SDL_Event& event);

    void Poll(uint64_t frame, std::vector<InputEvent>& out) override;
    // Drawable size in pixels: what positions are reported in.
    void SetScreenSize(int width, int height) override;
    // Window size in SDL's window coordinates, which mouse events use; differs from the pixel
    // size on high-density displays. Window resizes update it.
    void SetWindowSize(int width, int height);

    // SDL key names, lower case: SDLK_s -> "s", SDLK_F1 -> "f1", SDLK_LSHIFT -> "left shift".
    static std::string KeyName(int32_t sdlKeycode);

private:
    glm::vec2 MouseToScreen(int x, int y) const;
    glm::vec2 FingerToScreen(float x, float y) const;
    int FingerFor(int64_t sdlFingerId, bool allocate);
    void ReleaseFinger(int64_t sdlFingerId);
    static int ButtonIndex(uint8_t sdlButton);

    std::vector<InputEvent> queue;
    struct FingerSlot {
        int64_t sdlId;
        int finger;
    };
    std::vector<FingerSlot> activeFingers;
    std::vector<int> fingersEnding;  // released since the last poll; reused only after it
    int pixelWidth = 1080, pixelHeight = 1920;
    int windowWidth = 0, windowHeight = 0;  // 0: same as the pixel size
};

}  // namespace engine
