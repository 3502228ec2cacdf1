#pragma once
// What the game tells the browser page it runs in, for whoever drives the page (a test, a tool):
// the page's script hands each note to Module.onGameNote(name, value). Nothing happens elsewhere.
#include <cstdint>

namespace engine {

void TellPage(const char* name, int64_t value);

}  // namespace engine
