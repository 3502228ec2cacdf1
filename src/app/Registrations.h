#pragma once

namespace app {

// Registers every component type of the engine and the game (scene files name them).
void RegisterAllComponents();

}  // namespace app
