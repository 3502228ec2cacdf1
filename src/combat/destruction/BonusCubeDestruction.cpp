#include "combat/destruction/BonusCubeDestruction.h"

#include "combat/LevelPlayBase.h"
#include "combat/destruction/DestructiblePartsClearTimer.h"
#include "combat/destruction/IBonusReward.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"

void BonusCubeDestruction::Start() { gameManager = engine::FindObjectOfType<LevelPlayBase>(); }

void BonusCubeDestruction::DestroySelf() {
    if (engine::IsAlive(DestroyedBox)) {
        engine::GameObject* debris = engine::Instantiate(DestroyedBox, transform()->Position(), transform()->Rotation());
        // Scaled on the copy, so the shared template stays as it was stored.
        debris->transform()->SetLocalScale(transform()->LocalScale() * 0.5f);
        if (auto* timer = debris->GetComponent<DestructiblePartsClearTimer>()) timer->SetMaterial(BoxMaterial);
    }
    if (engine::IsAlive(gameManager)) gameManager->Win();
}

void BonusCubeDestruction::Break(bool payReward) {
    DestroySelf();
    if (payReward)
        if (auto* reward = gameObject()->GetComponent<IBonusReward>()) reward->GiveReward();
    if (engine::Transform* block = transform()->Parent()) engine::Object::Destroy(block->gameObject());
}
