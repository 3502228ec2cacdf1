/*
 * Drains SDL's event queue in one call, turning window changes into focus and pause calls on the
 * engine and passing each event on to the input source if there is one.
 */
#include "engine/platform/EventPump.h"

#include "engine/core/Engine.h"
#include "engine/input/SdlInputSource.h"

#include <SDL2/SDL.h>

namespace engine {

PumpResult PumpEvents(SdlInputSource* input, Engine& engine) {
    PumpResult result;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Quitting only sets the flag: events queued behind it are still delivered before the
        // caller hears of it.
        if (event.type == SDL_QUIT) result.quit = true;
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.SendApplicationFocus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.SendApplicationFocus(false);
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.SendApplicationPause(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) engine.SendApplicationPause(false);
        }
        if (input) input->HandleEvent(event);
    }
    return result;
}

}  // namespace engine
