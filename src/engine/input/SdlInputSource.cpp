/*
 * Turns SDL events into engine input events and keeps them in `queue` until the next frame's Poll
 * hands them over in arrival order. HandleEvent converts positions to pixels with a bottom-left
 * origin and swaps SDL's finger ids for small numbers. Positions are converted on arrival, so the
 * sizes from SetScreenSize and SetWindowSize have to be current before events come in. A released
 * finger's number stays reserved until Poll has delivered its release.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <type_traits>

namespace engine {

// The header names SDL's key and finger ids by their plain integer types.
static_assert(std::is_same_v<SDL_Keycode, int32_t> && std::is_same_v<SDL_FingerID, int64_t>);

namespace {
// One wheel notch moves the scroll axis by this much.
constexpr float SCROLL_PER_NOTCH = 0.1f;
}  // namespace

std::string SdlInputSource::KeyName(int32_t key) {
    std::string name = SDL_GetKeyName(key);
    // std::tolower is undefined for negative values, and bytes of a non-ASCII key name can be
    // negative as plain char, hence the cast.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// SDL numbers the middle button 2 and the right one 3, while the engine has right before middle.
// Extra buttons give -1, on which HandleEvent drops the event.
int SdlInputSource::ButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

glm::vec2 SdlInputSource::MouseToScreen(int x, int y) const {
    // The scale is 1 while the window size is unknown. With a 540 x 960 window on 1080 x 1920
    // pixels both factors are 2, so a mouse at (100, 100) lands at (200, 1720).
    float sx = windowWidth > 0 ? static_cast<float>(pixelWidth) / windowWidth : 1.f;
    float sy = windowHeight > 0 ? static_cast<float>(pixelHeight) / windowHeight : 1.f;
    // SDL counts y down from the top; the engine counts it up from the bottom.
    return {x * sx, pixelHeight - y * sy};
}

// SDL gives finger positions as fractions of the window, so the window size plays no part: on 1080
// x 1920 pixels (0.5, 0.25) becomes (540, 1440).
glm::vec2 SdlInputSource::FingerToScreen(float x, float y) const {
    return {x * pixelWidth, (1.f - y) * pixelHeight};
}

// Only a finger-down allocates. A move or release of an id without a slot gives -1 and is dropped,
// as happens to fingers still on the glass after a focus loss.
int SdlInputSource::FingerFor(int64_t id, bool allocate) {
    for (const FingerSlot& s : activeFingers)
        if (s.sdlId == id) return s.finger;
    if (!allocate) return -1;
    int finger = 0;
    // Numbers in fingersEnding count as taken, so one frame never mixes the end of one touch with
    // the start of another under the same number. With 0 held and 1 just released, a new finger
    // gets 2.
    auto used = [&](int f) {
        return std::any_of(activeFingers.begin(), activeFingers.end(), [f](const FingerSlot& s) { return s.finger == f; }) ||
               std::find(fingersEnding.begin(), fingersEnding.end(), f) != fingersEnding.end();
    };
    while (used(finger)) ++finger;
    activeFingers.push_back({id, finger});
    return finger;
}

void SdlInputSource::ReleaseFinger(int64_t id) {
    auto it = std::find_if(activeFingers.begin(), activeFingers.end(), [id](const FingerSlot& s) { return s.sdlId == id; });
    if (it == activeFingers.end()) return;
    fingersEnding.push_back(it->finger);
    activeFingers.erase(it);
}

bool SdlInputSource::HandleEvent(const SDL_Event& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            queue.push_back(InputEvent::Pointer(T::PointerMove, 0, MouseToScreen(e.motion.x, e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = ButtonIndex(e.button.button);
            if (button < 0) return false;
            queue.push_back(InputEvent::Pointer(e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, button,
                                                MouseToScreen(e.button.x, e.button.y)));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            float notches = e.wheel.preciseY;
            // SDL reports flipped wheels with the sign reversed; negating restores the usual
            // direction, so -2 flipped notches scroll by +0.2.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            queue.push_back(InputEvent::ScrollBy(notches * SCROLL_PER_NOTCH));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            glm::vec2 p = FingerToScreen(e.tfinger.x, e.tfinger.y);
            int finger = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (finger < 0) return false;
            T type = e.type == SDL_FINGERDOWN ? T::TouchDown : (e.type == SDL_FINGERUP ? T::TouchUp : T::TouchMove);
            queue.push_back(InputEvent::Finger(type, finger, p));
            // The slot is freed last because the TouchUp above still needs its number.
            if (e.type == SDL_FINGERUP) ReleaseFinger(e.tfinger.fingerId);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat counts as handled but queues nothing, so a held key gives a single
            // KeyDown.
            if (e.key.repeat) return true;
            queue.push_back(InputEvent::Key(e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, KeyName(e.key.keysym.sym)));
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases that happen while another window has the focus never reach us.
                queue.push_back({T::FocusLost, 0, {}, {}, 0});
                // Every held finger gives up its slot here without a TouchUp of its own; FocusLost
                // stands for all of them.
                for (const FingerSlot& s : activeFingers) fingersEnding.push_back(s.finger);
                activeFingers.clear();
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetWindowSize(e.window.data1, e.window.data2);
            return false;
        default: return false;
    }
}

void SdlInputSource::Poll(uint64_t, std::vector<InputEvent>& out) {
    out.insert(out.end(), queue.begin(), queue.end());
    queue.clear();
    fingersEnding.clear();
}

void SdlInputSource::SetScreenSize(int width, int height) {
    pixelWidth = std::max(1, width);
    pixelHeight = std::max(1, height);
}

void SdlInputSource::SetWindowSize(int width, int height) {
    // Negative sizes become 0, which MouseToScreen takes as a scale of 1.
    windowWidth = std::max(0, width);
    windowHeight = std::max(0, height);
}

}  // namespace engine
