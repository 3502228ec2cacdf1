#pragma once

namespace Framework {

// Registers the application frame's components (composition roots, starters, tick dispatcher,
// state and event managers, object pool, scene loaders and loading view), and the container
// facility's root they build on.
void RegisterFrameComponents();

}  // namespace Framework
