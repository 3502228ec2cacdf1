#pragma once
// Builds the finish column from its bonus-block templates, stacked in an order shuffled at start.
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class GameObject;
}

class FinishBonusColumnController : public engine::Component {
public:
    std::vector<engine::GameObject*> BonusBlocks;

    void Start() override;
    std::vector<engine::GameObject*>& ShuffleArray();
    // Blocks made by the last build, bottom first.
    const std::vector<engine::GameObject*>& BuiltBlocks() const { return built; }

private:
    std::vector<engine::GameObject*> built;
};
