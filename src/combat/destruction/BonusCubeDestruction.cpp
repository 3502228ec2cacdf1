#include "combat/destruction/BonusCubeDestruction.h"

#include "combat/LevelPlayBase.h"
#include "combat/destruction/DestructiblePartsClearTimer.h"
#include "combat/destruction/IBonusReward.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"

void BonusCubeDestruction::Start() {
    gameManager = engine::FindObjectOfType<LevelPlayBase>();
    debris.Reserve(DestroyedBox, BoxMaterial);
}

void BonusCubeDestruction::DestroySelf() {
    if (engine::IsAlive(DestroyedBox)) {
        engine::GameObject* copy = debris.Take(transform()->Position(), transform()->Rotation());
        bool reserved = copy != nullptr;
        if (!reserved) copy = engine::Instantiate(DestroyedBox, transform()->Position(), transform()->Rotation());
        // Scaled on the copy, so the shared template stays as it was stored.
        copy->transform()->SetLocalScale(transform()->LocalScale() * 0.5f);
        if (auto* timer = copy->GetComponent<DestructiblePartsClearTimer>()) timer->SetMaterial(BoxMaterial);
        if (reserved) copy->SetActive(true);
    }
    if (engine::IsAlive(gameManager)) gameManager->Win();
}

void BonusCubeDestruction::Break(bool payReward) {
    DestroySelf();
    if (payReward)
        if (auto* reward = gameObject()->GetComponent<IBonusReward>()) reward->GiveReward();
    if (engine::Transform* block = transform()->Parent()) engine::Object::Destroy(block->gameObject());
}
