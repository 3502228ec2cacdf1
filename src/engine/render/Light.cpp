/*
 * Keeps each engine's enabled lights in the order they were enabled and takes the front one as the
 * main light.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {
struct EnabledLights {
    std::vector<Light*> list;
};
std::vector<Light*>& List(Engine& e) { return e.State<EnabledLights>().list; }
}  // namespace

// A light destroyed while still listed would leave a dangling pointer for Main to return.
Light::~Light() {
    if (listed) OnDisable();
}

glm::vec3 Light::Direction() const { return transform()->Forward(); }

Light* Light::Main() { return Main(Engine::Current()); }

Light* Light::Main(Engine& e) {
    auto& list = List(e);
    return list.empty() ? nullptr : list.front();
}

void Light::OnEnable() {
    if (listed) return;
    List(OwnerEngine()).push_back(this);
    listed = true;
}

void Light::OnDisable() {
    if (!listed) return;
    auto& list = List(OwnerEngine());
    // The listed flag guarantees that find succeeds. Erasing keeps the order, so when the main
    // light goes, the next one enabled takes over.
    list.erase(std::find(list.begin(), list.end(), this));
    listed = false;
}

}  // namespace engine
