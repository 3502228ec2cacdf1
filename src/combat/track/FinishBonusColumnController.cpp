/*
 * Shuffles the block templates in place, then instantiates them as children of this object, moving
 * the build position on after each one.
 */
#include "combat/track/FinishBonusColumnController.h"

#include "combat/track/HookPoint.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"

#include <utility>

std::vector<engine::GameObject*>& FinishBonusColumnController::ShuffleArray() {
    int n = static_cast<int>(BonusBlocks.size());
    // Fisher-Yates: each slot swaps with itself or a later one, and the last slot needs no draw.
    for (int i = 0; i + 1 < n; ++i) {
        int j = engine::Random::Range(i, n);  // upper end exclusive: j in [i, n - 1]
        std::swap(BonusBlocks[i], BonusBlocks[j]);
    }
    return BonusBlocks;
}

void FinishBonusColumnController::Start() {
    ShuffleArray();
    built.clear();
    glm::vec3 p = transform()->Position();
    glm::quat rotation = transform()->Rotation();
    for (engine::GameObject* blockTemplate : BonusBlocks) {
        if (!blockTemplate) continue;
        built.push_back(engine::Instantiate(blockTemplate, p, rotation, transform()));
        // The hook point of the stored template, in the template's own coordinates.
        HookPoint* hook = blockTemplate->GetComponentInChildren<HookPoint>(true);
        // With hooks at y 2, blocks go at +0, +2 and +4; a block without a hook leaves the
        // position unchanged for the next.
        if (hook && hook->HookPointTransform) p += hook->HookPointTransform->transform()->Position();
    }
}
