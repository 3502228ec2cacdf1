#include "engine/render/Light.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Light*>& List() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

Light::~Light() {
    if (listed) OnDisable();
}

glm::vec3 Light::Direction() const { return transform()->Forward(); }

Light* Light::Main() { return List().empty() ? nullptr : List().front(); }

void Light::OnEnable() {
    if (listed) return;
    List().push_back(this);
    listed = true;
}

void Light::OnDisable() {
    if (!listed) return;
    auto& list = List();
    list.erase(std::find(list.begin(), list.end(), this));
    listed = false;
}

}  // namespace engine
