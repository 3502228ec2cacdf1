/*
 * Reserves debris when the cube starts, then places it and reports the win when the cube breaks.
 * Break wraps DestroySelf, which can also run alone; in that case no reward is paid and the block
 * stays.
 */
#include "combat/destruction/BonusCubeDestruction.h"

#include "combat/LevelPlayBase.h"
#include "combat/destruction/IBonusReward.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"

void BonusCubeDestruction::Start() {
    gameManager = engine::FindObjectOfType<LevelPlayBase>();
    debris.Reserve(DestroyedBox, BoxMaterial);
}

void BonusCubeDestruction::DestroySelf() {
    if (engine::IsAlive(DestroyedBox)) {
        // Scaled on the copy, so the shared template stays as it was stored.
        glm::vec3 scale = transform()->LocalScale() * 0.5f;
        debris.Break(DestroyedBox, transform()->Position(), transform()->Rotation(), BoxMaterial, &scale);
    }
    if (engine::IsAlive(gameManager)) gameManager->Win();
}

void BonusCubeDestruction::Break(bool payReward) {
    DestroySelf();
    if (payReward)
        if (auto* reward = gameObject()->GetComponent<IBonusReward>()) reward->GiveReward();
    // Destroys the parent, which takes the cube along; without a parent nothing is destroyed.
    if (engine::Transform* block = transform()->Parent()) engine::Object::Destroy(block->gameObject());
}
