/*
 * Keeps the generator behind the weighted picks, searches the transform tree by recursion and
 * pushes a 2D body away from a point. Seeding and picking share one lazily built generator, so a
 * seed governs the picks made after it.
 */
#include "persistence/utility/Extensions.h"

#include "engine/physics2d/Rigidbody2D.h"
#include "persistence/utility/SimpleRandom.h"

#include <glm/geometric.hpp>

#include <memory>

namespace Framework::Utility {

namespace {

// Returned by reference so that InitSelectState can replace the generator; the first call builds
// the clock-seeded one.
std::unique_ptr<SimpleRandom>& SelectRandom() {
    static std::unique_ptr<SimpleRandom> random = std::make_unique<SimpleRandom>();
    return random;
}

}  // namespace

void Extensions::InitSelectState(uint32_t seed) { SelectRandom() = std::make_unique<SimpleRandom>(static_cast<int>(seed)); }

double Extensions::SelectDouble() { return SelectRandom()->NextDouble(); }

engine::Transform* Extensions::FindDeep(engine::Transform* node, const std::string& id) {
    if (node->gameObject()->Name() == id) return node;
    for (engine::Transform* child : node->Children()) {
        // A hit ends the search at once, so among duplicate names the first in pre-order wins.
        if (engine::Transform* found = FindDeep(child, id)) return found;
    }
    return nullptr;
}

std::vector<engine::GameObject*> Extensions::FindObjectsWithTag(engine::Transform* parent, const std::string& tag) {
    std::vector<engine::GameObject*> found;
    for (engine::Transform* child : parent->Children()) {
        if (child->gameObject()->CompareTag(tag)) found.push_back(child->gameObject());
        for (engine::GameObject* below : FindObjectsWithTag(child, tag)) found.push_back(below);
    }
    return found;
}

void Extensions::AddExplosionForce2D(engine::Rigidbody2D* body, float expForce, const glm::vec3& expPosition,
                                     float expRadius) {
    if (!engine::IsAlive(body)) return;
    glm::vec3 d = body->transform()->Position() - expPosition;
    float distance = glm::length(d);
    // The zero vector has no direction (normalising it would give NaN and poison the body).
    if (distance == 0.f) return;
    // At distance 2 with radius 8 the factor is 0.75; past the radius the clamp gives 0 instead of
    // a pull inwards.
    float factor = std::max(0.f, 1.f - distance / expRadius);
    // NaN (a zero radius) and no falloff both end here.
    if (!(factor > 0.f)) return;
    // Depth counts in the length: an offset of (3, 0, 4) is 5 long, so only 0.6 of the force acts
    // along x.
    glm::vec3 direction = d / distance;
    body->AddForce(glm::vec2(direction.x, direction.y) * expForce * factor, engine::ForceMode2D::Force);
}

}  // namespace Framework::Utility
