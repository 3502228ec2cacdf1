/*
 * Makes an SDL window with an OpenGL context by trying a short list of APIs in order and keeping
 * the first that works. Create starts SDL video, picks the driver the mode needs, then builds a
 * window and context per attempt, gathering the reasons of those that fail. The finished object
 * owns both handles; size queries, buffer swaps and the page-canvas resize all go through that
 * window.
 */
#include "engine/platform/GlContext.h"

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#endif
#include <cstdlib>

namespace engine {

namespace {

struct Attempt {
    int profile;
    int major, minor;
    const char* name;
};

// Order is preference: with GlApi::Any, ES is tried only after desktop GL has failed.
constexpr Attempt ATTEMPTS[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
};

// Must run before the window is made, because SDL chooses the window's pixel format from these
// attributes. The reset keeps one attempt's values from leaking into the next.
void SetAttributes(const Attempt& a) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own multisampled framebuffer, so the window needs neither
    // depth nor samples.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
}

// The GL driver stays loaded for the life of the process once a context was made: reloading it
// for every context is slow, and Mesa leaves memory behind each time it is unloaded.
void KeepDriverLoaded() {
    static bool kept = false;
    if (kept) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    // Set only when both steps worked, so after a failed load the next Create tries again; the
    // current one goes on without it.
    kept = true;
}

}  // namespace

std::unique_ptr<GlContext> GlContext::Create(int width, int height, GlContextMode mode, std::string& error, GlApi api) {
    if (width <= 0 || height <= 0) {
        error = "GL context: bad size " + std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    // SDL reads its driver choice when video starts, so both settings must come before the init
    // below.
    if (mode == GlContextMode::Offscreen) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("GL context: SDL video cannot start: ") + SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL counts video inits, and a repeated one keeps the driver already running. An off-screen
    // request after a window run would therefore get the display's driver, and is refused here.
    if (mode == GlContextMode::Offscreen && (!driver || std::string(driver) != "offscreen")) {
        error = std::string("GL context: SDL video already runs on driver \"") + (driver ? driver : "?") +
                "\", off-screen rendering needs \"offscreen\"";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    KeepDriverLoaded();
    std::unique_ptr<GlContext> ctx(new GlContext());
    ctx->mode = mode;
    // Collects one entry per failed attempt, so the error can read "OpenGL 3.3 core: reason;
    // OpenGL ES 3.0: window: reason; ".
    std::string failures;
    for (const Attempt& a : ATTEMPTS) {
        bool es = a.profile == SDL_GL_CONTEXT_PROFILE_ES;
        if ((api == GlApi::DesktopOnly && es) || (api == GlApi::GlesOnly && !es)) continue;
        SetAttributes(a);
        Uint32 flags = SDL_WINDOW_OPENGL | (mode == GlContextMode::Window ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
        // Each attempt needs its own window, since the pixel format is fixed when the window is
        // made.
        SDL_Window* window = SDL_CreateWindow("Blastback", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!window) {
            failures += std::string(a.name) + ": window: " + SDL_GetError() + "; ";
            continue;
        }
        SDL_GLContext gl = SDL_GL_CreateContext(window);
        if (!gl) {
            failures += std::string(a.name) + ": " + SDL_GetError() + "; ";
            SDL_DestroyWindow(window);
            continue;
        }
        ctx->window = window;
        ctx->context = gl;
        ctx->gles = a.profile == SDL_GL_CONTEXT_PROFILE_ES;
        break;
    }
    if (!ctx->window) {
        error = "GL context (" + std::string(driver ? driver : "?") + " video driver): " + failures +
                (mode == GlContextMode::Offscreen ? "off-screen rendering needs Mesa's EGL (libegl1, libegl-mesa0, libgl1-mesa-dri)" : "");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Applies to the context just made, which SDL leaves current. A window waits for the screen's
    // refresh; off-screen frames run as fast as they can.
    SDL_GL_SetSwapInterval(mode == GlContextMode::Window ? 1 : 0);
    return ctx;
}

// The context goes before the window it was made on.
GlContext::~GlContext() {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Asked of SDL at every call, so a resize shows without any cached size to update.
int GlContext::Width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int GlContext::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

void GlContext::MakeCurrent() { SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context)); }

void GlContext::SwapBuffers() { SDL_GL_SwapWindow(window); }

void GlContext::SetTitle(const std::string& title) { SDL_SetWindowTitle(window, title.c_str()); }

void GlContext::FollowPageCanvas() {
#ifdef __EMSCRIPTEN__
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
    // A canvas that is not laid out (a hidden page) has no box: the window keeps its size.
    if (!(cssWidth >= 1) || !(cssHeight >= 1)) return;
    double ratio = emscripten_get_device_pixel_ratio();
    // Written as a negated test so that NaN also falls back to 1.
    if (!(ratio > 0)) ratio = 1;
    // CSS size times ratio, rounded: 411 CSS pixels at ratio 2.625 are 1078.875, giving 1079. At
    // least 1, as a window cannot be empty.
    int w = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    int h = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    int current = 0, currentHeight = 0;
    // WindowRunner calls this every frame, so the window is resized only when the size really
    // differs.
    SDL_GetWindowSize(window, &current, &currentHeight);
    // SDL sets the canvas's own pixel size and reports the change as a window event.
    if (w != current || h != currentHeight) SDL_SetWindowSize(window, w, h);
#endif
}

}  // namespace engine
