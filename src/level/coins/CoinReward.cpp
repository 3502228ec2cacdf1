#include "level/coins/CoinReward.h"

#include "combat/destruction/BonusCubeDestruction.h"
#include "combat/shooter/ShootScript.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ObjectQueries.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "level/GameManager.h"
#include "level/coins/CoinController.h"

#include <glm/gtc/quaternion.hpp>

void CoinReward::OnCollisionEnter(const engine::Collision& collision) { Touched(collision.gameObject); }

void CoinReward::OnTriggerEnter(engine::Collider* other) { Touched(other ? other->gameObject() : nullptr); }

void CoinReward::Touched(engine::GameObject* other) {
    // Reports reach disabled components too; a paid reward stays paid.
    if (!Enabled() || !other || other->Layer() != HIT_LAYER) return;
    GiveReward();
}

void CoinReward::GiveReward() {
    if (multiplier) {
        ShootScript* shooter = engine::FindObjectOfType<ShootScript>();
        if (shooter && shooter->onFinishLine && shooter->selectedFinish == gameObject())
            if (GameManager* manager = engine::FindObjectOfType<GameManager>()) manager->MultiplyCoins(multiplierValue);
    } else if (CoinPrefab) {
        glm::vec3 origin = transform()->Position();
        for (int32_t i = 0; i < coinsReward; ++i) {
            engine::GameObject* coin = engine::Instantiate(CoinPrefab, origin, glm::quat(1.f, 0.f, 0.f, 0.f));
            if (CoinController* controller = coin->GetComponent<CoinController>()) controller->SpawnMovement(origin);
        }
    }
    SetEnabled(false);
    // A bonus cube's collider is the block itself: a rocket that struck it from outside the finish
    // zone left the column without a body, and the player fell through it with no way left to win.
    if (gameObject()->GetComponent<BonusCubeDestruction>()) return;
    if (engine::Collider* collider = gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(false);
}
