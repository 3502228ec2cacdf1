#pragma once
// Back-end resources (textures) whose owner went away. Owners can die before or after the
// back-end, so they only leave their id here and the back-end frees the GPU side when it next
// draws (or forgets it when the back-end itself is gone).
#include <cstdint>
#include <vector>

namespace engine {

class GpuReleaseQueue {
public:
    static void ReleaseTexture(uint64_t id);
    // Ids released since the last call.
    static std::vector<uint64_t> TakeTextures();
};

}  // namespace engine
