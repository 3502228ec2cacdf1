#include "engine/platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <memory>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

struct BrowserLoop {
    std::function<bool()> frame;
    std::function<int()> end;
};

void BrowserFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (loop->frame()) return;
    emscripten_cancel_main_loop();
    std::unique_ptr<BrowserLoop> finished(loop);
    int status = finished->end();
    EM_ASM({ if (Module.onExit) Module.onExit($0); }, status);
}

bool InBrowser() { return EM_ASM_INT({ return typeof window !== 'undefined' && typeof document !== 'undefined'; }) != 0; }

}  // namespace
#endif

int RunFrameLoop(std::function<bool()> frame, std::function<int()> end) {
#ifdef __EMSCRIPTEN__
    if (InBrowser()) {
        // Paced by the browser's animation frames; main returns and the page keeps running.
        emscripten_set_main_loop_arg(BrowserFrame, new BrowserLoop{std::move(frame), std::move(end)}, 0, false);
        return 0;
    }
#endif
    while (frame()) {
    }
    return end();
}

}  // namespace engine
