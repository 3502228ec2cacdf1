#pragma once
// One copy of a debris template made when its prop or cube starts (with the level), kept inactive
// until the break: the break then makes nothing, and the debris' own room (its list of parts, its
// material copy) is taken at the same time, so it wakes, starts and is cleared without the heap. A
// copy never taken goes with its scene.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Material;
}  // namespace engine

class DebrisReserve {
public:
    // Copies a stored template and hands it `material` (the break hands it again, in place); a live
    // object used as a template is copied at the break instead.
    void Reserve(const engine::GameObject* original, const engine::Material* material);
    // The copy placed at `position` and `rotation`, still inactive, or null when none is kept.
    engine::GameObject* Take(const glm::vec3& position, const glm::quat& rotation);
    // The debris of a break: the kept copy, or a new copy of `original` when none is kept, placed at
    // `position` and `rotation`, given `localScale` when there is one and `material`, then woken.
    engine::GameObject* Break(const engine::GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                              const engine::Material* material, const glm::vec3* localScale = nullptr);

private:
    engine::GameObject* copy = nullptr;
};
