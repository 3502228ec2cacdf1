#include "combat/destruction/BonusCubeDestruction.h"

#include "combat/destruction/DestructiblePartsClearTimer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "level/GameManager.h"
#include "level/SceneObjects.h"

void BonusCubeDestruction::Start() { gameManager = level::FindObjectOfType<GameManager>(); }

void BonusCubeDestruction::DestroySelf() {
    if (engine::IsAlive(DestroyedBox)) {
        engine::GameObject* debris = engine::Instantiate(DestroyedBox, transform()->Position(), transform()->Rotation());
        // Scaled on the copy, so the shared template stays as it was stored.
        debris->transform()->SetLocalScale(transform()->LocalScale() * 0.5f);
        if (auto* timer = debris->GetComponent<DestructiblePartsClearTimer>()) timer->SetMaterial(BoxMaterial);
    }
    if (engine::IsAlive(gameManager)) gameManager->Win();
}
