#pragma once
// The loop that runs the game's frames. On the desktop and in node it is a plain loop; a browser
// page must give control back after every frame, so there the page's animation-frame callback
// runs one frame at a time and RunFrameLoop returns at once (the callbacks live on until `end`).
#include <functional>

namespace engine {

// Calls `frame` until it returns false, then returns what `end` returns. In a browser returns 0
// at once; `end` then runs after the last frame and its status goes to the page (Module.onExit).
int RunFrameLoop(std::function<bool()> frame, std::function<int()> end);

}  // namespace engine
