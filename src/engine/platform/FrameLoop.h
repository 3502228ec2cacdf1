#pragma once
// The loop that runs the game's frames. On the desktop and in node it is a plain loop; a browser
// page must give control back after every frame, so there the page's animation-frame callback
// runs one frame at a time and RunFrameLoop returns at once (the callbacks live on until `end`).
// A page that draws nothing (a headless run, on a fixed frame time) is not paced by the screen: it
// runs frames for a slice of each animation frame, so a whole level takes seconds, not minutes.
#include <functional>

namespace engine {

// Calls `frame` until it returns false, then returns what `end` returns. In a browser returns 0
// at once; `end` then runs after the last frame and its status goes to the page (Module.onExit).
// `paced`: a browser page runs one frame per animation frame (it draws); else as many as fit.
int RunFrameLoop(std::function<bool()> frame, std::function<int()> end, bool paced = true);

}  // namespace engine
