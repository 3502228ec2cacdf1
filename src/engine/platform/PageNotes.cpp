#include "engine/platform/PageNotes.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {

void TellPage(const char* name, int64_t value) {
#ifdef __EMSCRIPTEN__
    // Exact as a JavaScript number up to 2^53, far beyond any frame count.
    EM_ASM({ if (Module.onGameNote) Module.onGameNote(UTF8ToString($0), $1); }, name, static_cast<double>(value));
#else
    (void)name;
    (void)value;
#endif
}

}  // namespace engine
