/*
 * Answers the game's questions about input by reading the state that the current engine's
 * InputSystem built for this frame. Nothing about the devices is kept here: every query fetches
 * the state anew and gives false, zero or an empty touch when there is no input system. Key names
 * are lower-cased before the lookup, and axis names must match exactly.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

#include <cctype>
#include <set>

namespace engine {

namespace {

constexpr float POINTER_AXIS_PER_PIXEL = 0.1f;

// The pointer leads into the input system's own state, so it is fetched for each query and not
// kept.
const InputState* State() {
    InputSystem* system = FindSystem<InputSystem>();
    return system ? &system->State() : nullptr;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// An unknown axis is a mistake in the code or data asking for it; say so once, not every frame.
void ReportUnknownAxis(const std::string& name) {
    // One set for the whole process, so a name is logged once even if several engines run in turn.
    static std::set<std::string> reported;
    if (reported.insert(name).second) Log::Error("input axis \"" + name + "\" is not set up");
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    const InputState* s = State();
    return s && s->ButtonDown(button);
}

bool Input::GetMouseButton(int button) {
    const InputState* s = State();
    return s && s->ButtonHeld(button);
}

bool Input::GetMouseButtonUp(int button) {
    const InputState* s = State();
    return s && s->ButtonUp(button);
}

glm::vec2 Input::MousePosition() {
    const InputState* s = State();
    return s ? s->PointerPosition() : glm::vec2(0);
}

int Input::TouchCount() {
    const InputState* s = State();
    return s ? static_cast<int>(s->Touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const InputState* s = State();
    // A bad index is logged and answered with a default touch, so callers should stay below
    // TouchCount; without an input system every index is out of range.
    if (!s || index < 0 || index >= static_cast<int>(s->Touches().size())) {
        Log::Error("touch index " + std::to_string(index) + " out of range (" + std::to_string(TouchCount()) +
                   " touches)");
        return Touch{};
    }
    return s->Touches()[index];
}

bool Input::GetKeyDown(const std::string& key) {
    const InputState* s = State();
    return s && s->KeyDown(Lower(key));
}

bool Input::GetKey(const std::string& key) {
    const InputState* s = State();
    return s && s->KeyHeld(Lower(key));
}

bool Input::GetKeyUp(const std::string& key) {
    const InputState* s = State();
    return s && s->KeyUp(Lower(key));
}

bool Input::AnyKeyDown() {
    const InputState* s = State();
    return s && s->AnyKeyDown();
}

float Input::GetAxis(const std::string& axisName) {
    const InputState* s = State();
    if (axisName == "Mouse ScrollWheel") return s ? s->Scroll() : 0.f;
    // Pixels become axis units: a pointer that moved 25 pixels right this frame gives 2.5.
    if (axisName == "Mouse X") return s ? s->PointerDelta().x * POINTER_AXIS_PER_PIXEL : 0.f;
    if (axisName == "Mouse Y") return s ? s->PointerDelta().y * POINTER_AXIS_PER_PIXEL : 0.f;
    ReportUnknownAxis(axisName);
    return 0;
}

}  // namespace engine
