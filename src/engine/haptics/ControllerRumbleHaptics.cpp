/*
 * Plays each haptic impact as a short rumble on a game controller through SDL. The constructor
 * starts SDL's controller subsystem and looks for a controller that can rumble; if the subsystem
 * does not start, every later impact returns at once. At most one controller is held open, and
 * Impact checks it before use, so unplugging and plugging in are handled at the next tap.
 */
#include "engine/haptics/ControllerRumbleHaptics.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

struct Rumble {
    Uint16 low;
    Uint16 high;
    Uint32 milliseconds;
};

// Strengths chosen to feel like a phone's light, medium and heavy taptic impacts.
Rumble RumbleOf(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light: return {0x2000, 0x5000, 25};
        case HapticImpact::Medium: return {0x5000, 0x9000, 40};
        case HapticImpact::Heavy: return {0xB000, 0xFFFF, 70};
    }
    // Reached only by a value outside the enum; zero strength for zero time means no rumble.
    return {0, 0, 0};
}

SDL_GameController* AsController(void* p) { return static_cast<SDL_GameController*>(p); }

}  // namespace

ControllerRumbleHaptics::ControllerRumbleHaptics() {
    initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!initialised) Log::Info(std::string("haptics: no game controller support (") + SDL_GetError() + "); taps do nothing");
    if (initialised) FindController();
}

ControllerRumbleHaptics::~ControllerRumbleHaptics() {
    // The controller is closed while its subsystem still runs; the subsystem is quit only if this
    // object started it.
    CloseController();
    if (initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerRumbleHaptics::FindController() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* gc = SDL_GameControllerOpen(i);
        if (!gc) continue;
        if (SDL_GameControllerHasRumble(gc)) {
            controller = gc;
            Log::Info(std::string("haptics: rumble on \"") + (SDL_GameControllerName(gc) ? SDL_GameControllerName(gc) : "controller") + "\"");
            return true;
        }
        // Opened only to ask about rumble, so it is closed again before the next one is tried.
        SDL_GameControllerClose(gc);
    }
    return false;
}

void ControllerRumbleHaptics::CloseController() {
    if (controller) SDL_GameControllerClose(AsController(controller));
    controller = nullptr;
}

void ControllerRumbleHaptics::Impact(HapticImpact impact) {
    if (!initialised) return;
    // Dropping a detached controller here lets the next line search for another within the same
    // tap.
    if (controller && !SDL_GameControllerGetAttached(AsController(controller))) CloseController();
    if (!controller && !FindController()) return;
    Rumble r = RumbleOf(impact);
    SDL_GameControllerRumble(AsController(controller), r.low, r.high, r.milliseconds);
}

}  // namespace engine
