#include "engine/render/GpuReleaseQueue.h"

#include <utility>

namespace engine {

namespace {
std::vector<uint64_t>& Textures() {
    static std::vector<uint64_t> ids;
    return ids;
}
}  // namespace

void GpuReleaseQueue::ReleaseTexture(uint64_t id) { Textures().push_back(id); }

std::vector<uint64_t> GpuReleaseQueue::TakeTextures() { return std::exchange(Textures(), {}); }

}  // namespace engine
