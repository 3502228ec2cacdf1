#include "engine/platform/StoredFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {

void SyncStoredFiles() {
#ifdef __EMSCRIPTEN__
    // The page's script (web/page.js) mounts the folder and queues the copies one after another.
    EM_ASM({ if (Module.syncStoredFiles) Module.syncStoredFiles(); });
#endif
}

}  // namespace engine
