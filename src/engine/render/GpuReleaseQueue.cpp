/*
 * Collects the ids of released textures in a list kept as engine state, so that each engine has
 * its own queue.
 */
#include "engine/render/GpuReleaseQueue.h"

#include "engine/core/Engine.h"

#include <utility>

namespace engine {

namespace {
struct ReleasedTextures {
    std::vector<uint64_t> ids;
};
}  // namespace

void GpuReleaseQueue::ReleaseTexture(uint64_t id) {
    if (Engine* e = Engine::CurrentOrNull()) e->State<ReleasedTextures>().ids.push_back(id);
}

std::vector<uint64_t> GpuReleaseQueue::TakeTextures() {
    Engine* e = Engine::CurrentOrNull();
    return e ? TakeTextures(*e) : std::vector<uint64_t>{};
}

// The exchange empties the list as it hands it over, so an id is returned once and not freed
// twice.
std::vector<uint64_t> GpuReleaseQueue::TakeTextures(Engine& e) { return std::exchange(e.State<ReleasedTextures>().ids, {}); }

}  // namespace engine
