#include "persistence/utility/Extensions.h"

#include "persistence/utility/SimpleRandom.h"

#include <memory>

namespace Framework::Utility {

namespace {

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

}  // namespace Framework::Utility
