/*
 * Builds one frame's picture of the pointer, touches and keys from a stream of events. BeginFrame
 * must run before the frame's first Apply: it clears the one-frame marks and finishes the releases
 * put off from the frame before. A release that meets a press made in the same frame is not
 * carried out but remembered, in releaseNextFrame, pendingTouchEnds or pendingKeyUps. Thus a press
 * stays visible as held for its whole first frame, and its end shows in the next.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
bool ValidButton(int b) { return b >= 0 && b < InputState::BUTTON_COUNT; }
}  // namespace

void InputState::BeginFrame() {
    for (Button& b : buttons) {
        // The marks are cleared before a put-off release sets up again, so that release is seen
        // for exactly this frame.
        b.down = b.up = false;
        if (b.releaseNextFrame) {
            b.releaseNextFrame = false;
            b.held = false;
            b.up = true;
        }
    }
    pointerDelta = {0, 0};
    scroll = 0;

    // Finished touches stayed listed for the frame in which they ended, so readers could see the
    // last phase; now they go.
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [](const Touch& t) {
                                     return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                 }),
                  touches.end());
    // This must come before the put-off ends below: TouchEnd would put off a touch still in its
    // Began phase once more, and it would never finish.
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // The list is moved out first because TouchEnd can add to it. If a finger has two ends queued,
    // the first one counts and the second finds the touch finished.
    auto ends = std::move(pendingTouchEnds);
    pendingTouchEnds.clear();
    for (const PendingEnd& e : ends) TouchEnd(e.finger, e.position, e.cancel, false);

    // Cleared before the put-off releases are added, or their key-up marks would be lost.
    keysDown.clear();
    keysUp.clear();
    for (const std::string& k : pendingKeyUps) {
        keysHeld.erase(k);
        keysUp.insert(k);
    }
    pendingKeyUps.clear();
}

void InputState::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::PointerMove:
            // Movement adds up over the frame's events: x going from 100 to 104 to 110 gives a
            // delta of 10.
            pointerDelta += e.position - pointer;
            pointer = e.position;
            break;
        case T::PointerDown:
            pointerDelta += e.position - pointer;
            pointer = e.position;
            PressButton(e.button);
            break;
        case T::PointerUp:
            pointerDelta += e.position - pointer;
            pointer = e.position;
            ReleaseButton(e.button);
            break;
        case T::TouchDown: TouchDown(e.button, e.position); break;
        case T::TouchMove: TouchMove(e.button, e.position); break;
        case T::TouchUp: TouchEnd(e.button, e.position, false, true); break;
        case T::TouchCancel: {
            // A cancel carries no position, so the touch ends where it was last seen.
            Touch* t = FindTouch(e.button);
            if (t) TouchEnd(e.button, t->position, true, false);
            break;
        }
        case T::KeyDown: KeyPress(Lower(e.key)); break;
        case T::KeyUp: KeyRelease(Lower(e.key)); break;
        case T::Scroll: scroll += e.amount; break;
        case T::FocusLost: LetGoOfEverything(); break;
    }
}

bool InputState::ButtonDown(int b) const { return ValidButton(b) && buttons[b].down; }
bool InputState::ButtonHeld(int b) const { return ValidButton(b) && buttons[b].held; }
bool InputState::ButtonUp(int b) const { return ValidButton(b) && buttons[b].up; }

void InputState::PressButton(int b) {
    if (!ValidButton(b)) return;
    Button& button = buttons[b];
    if (button.held && !button.releaseNextFrame) return;  // a second press without a release
    // Pressed, released and pressed again within one frame: one press that stays held.
    button.releaseNextFrame = false;
    button.held = true;
    button.down = true;
}

void InputState::ReleaseButton(int b) {
    // A release without a press, such as one that arrives after focus was lost, leaves no up mark.
    if (!ValidButton(b) || !buttons[b].held) return;
    Button& button = buttons[b];
    // Pressed in this frame: with a press and release both in frame 10, held stays true through
    // frame 10 and up is set by BeginFrame in frame 11.
    if (button.down) {
        button.releaseNextFrame = true;
        return;
    }
    button.held = false;
    button.up = true;
}

Touch* InputState::FindTouch(int finger) {
    for (Touch& t : touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

void InputState::TouchDown(int finger, glm::vec2 position) {
    if (Touch* t = FindTouch(finger)) {
        bool finished = t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
        if (!finished) return;  // the finger is already down
        // The finger is back in the frame its last touch finished. The old entry is removed so
        // that a finger id is listed only once, and the new touch goes to the end of the list.
        touches.erase(touches.begin() + (t - touches.data()));
    }
    touches.push_back({finger, position, {0, 0}, TouchPhase::Began});
}

void InputState::TouchMove(int finger, glm::vec2 position) {
    Touch* t = FindTouch(finger);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    if (t->phase == TouchPhase::Began) {
        t->position = position;  // a touch has no movement in the frame it begins
        return;
    }
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = TouchPhase::Moved;
}

void InputState::TouchEnd(int finger, glm::vec2 position, bool cancel, bool moved) {
    Touch* t = FindTouch(finger);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    if (t->phase == TouchPhase::Began) {
        pendingTouchEnds.push_back({finger, position, cancel});
        return;
    }
    // A put-off end takes the release position without a delta: down at y 100 and lifted at y 130
    // in one frame shows y 130 with no movement in the next.
    if (moved) t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
}

void InputState::KeyPress(const std::string& key) {
    if (key.empty()) return;
    // A key whose release is waiting does not count as a repeat; pressing it again cancels that
    // release and the key stays held.
    if (keysHeld.count(key) && !pendingKeyUps.count(key)) return;  // key repeat
    pendingKeyUps.erase(key);
    keysHeld.insert(key);
    keysDown.insert(key);
}

void InputState::KeyRelease(const std::string& key) {
    if (!keysHeld.count(key)) return;
    if (keysDown.count(key)) {
        pendingKeyUps.insert(key);
        return;
    }
    keysHeld.erase(key);
    keysUp.insert(key);
}

// Goes through the normal releases, so whatever was pressed in this same frame is still let go one
// frame later.
void InputState::LetGoOfEverything() {
    for (int b = 0; b < BUTTON_COUNT; ++b) ReleaseButton(b);
    for (const Touch& t : std::vector<Touch>(touches)) {
        Touch* live = FindTouch(t.fingerId);
        if (live) TouchEnd(t.fingerId, live->position, true, false);
    }
    // KeyRelease erases from keysHeld, so the loop walks a copy.
    for (const std::string& k : std::set<std::string>(keysHeld)) KeyRelease(k);
}

}  // namespace engine
