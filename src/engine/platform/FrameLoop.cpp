#include "engine/platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <memory>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

// Of each animation frame, what an unpaced page may take, so the page stays responsive.
constexpr double UNPACED_SLICE_MS = 12.0;

struct BrowserLoop {
    std::function<bool()> frame;
    std::function<int()> end;
    bool paced;
};

// One frame, or frames for a slice of the animation frame; false once the last has run.
bool RunBrowserFrames(BrowserLoop& loop) {
    if (loop.paced) return loop.frame();
    double until = emscripten_get_now() + UNPACED_SLICE_MS;
    do {
        if (!loop.frame()) return false;
    } while (emscripten_get_now() < until);
    return true;
}

void BrowserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (RunBrowserFrames(*loop)) return;
    emscripten_cancel_main_loop();
    std::unique_ptr<BrowserLoop> finished(loop);
    int status = finished->end();
    EM_ASM({ if (Module.onExit) Module.onExit($0); }, status);
}

bool InBrowser() { return EM_ASM_INT({ return typeof window !== 'undefined' && typeof document !== 'undefined'; }) != 0; }

}  // namespace
#endif

int RunFrameLoop(std::function<bool()> frame, std::function<int()> end, bool paced) {
#ifdef __EMSCRIPTEN__
    if (InBrowser()) {
        // Driven by the browser's animation frames; main returns and the page keeps running.
        emscripten_set_main_loop_arg(BrowserFrame, new BrowserLoop{std::move(frame), std::move(end), paced}, 0, false);
        return 0;
    }
#else
    (void)paced;
#endif
    while (frame()) {
    }
    return end();
}

}  // namespace engine
