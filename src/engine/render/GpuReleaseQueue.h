#pragma once
// Back-end resources (textures) whose owner went away. Owners can die before or after the
// back-end, so they only leave their id here and the back-end frees the GPU side when it next
// draws (or forgets it when the back-end itself is gone). The queue is the current engine's: a
// back-end draws inside its own engine's frame.
#include <cstdint>
#include <vector>

namespace engine {

class Engine;

class GpuReleaseQueue {
public:
    // Without an engine there is no back-end left to tell; the id is forgotten.
    static void ReleaseTexture(uint64_t id);
    // Ids released since the last call.
    static std::vector<uint64_t> TakeTextures();
    static std::vector<uint64_t> TakeTextures(Engine& e);
};

}  // namespace engine
