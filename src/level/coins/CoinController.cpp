/*
 * Flies a coin in two stages: SpawnMovement tweens it to a random nearby point, and the tween's
 * end sets moveToPosition, which lets Update draw it to the tagged target and pay one coin.
 */
#include "level/coins/CoinController.h"

#include "engine/core/ObjectQueries.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "level/GameManager.h"

#include <algorithm>

void CoinController::Start() { CoinCollect = engine::GameObject::FindWithTag(COLLECT_TAG); }

void CoinController::SpawnMovement(const glm::vec3& origin) {
    glm::vec3 point = engine::Random::InsideUnitSphere();
    float factor = engine::Random::Range(0.25f, 0.5f);
    // Weak, because the coin may be destroyed before the tween completes.
    engine::WeakRef<CoinController> self(this);
    engine::Tweens::Move(transform(), origin + point * factor, BURST_SECONDS).OnComplete([self] {
        if (CoinController* coin = self.Get()) coin->moveToPosition = true;
    });
}

void CoinController::Update() {
    transform()->Rotate(glm::vec3(0.f, SPIN_DEGREES_PER_FRAME, 0.f));
    if (!moveToPosition) return;
    // Looked up again only when it went: a search walks the whole scene.
    if (!engine::IsAlive(CoinCollect)) CoinCollect = engine::GameObject::FindWithTag(COLLECT_TAG);
    alpha += engine::Time::DeltaTime() * FLIGHT_RATE;
    // Without a target alpha still grows, so the coin is paid on time.
    if (CoinCollect) {
        glm::vec3 position = transform()->Position();
        glm::vec3 target = CoinCollect->transform()->Position();
        // Blends from the current position, not the start: at alpha 0.5 it covers half of what
        // remains.
        transform()->SetPosition(position + (target - position) * std::clamp(alpha, 0.f, 1.f));
    }
    if (alpha >= 1.f) {
        if (GameManager* manager = engine::FindObjectOfType<GameManager>()) manager->AddCoins(1);
        engine::Object::Destroy(gameObject());
        // Paid once: the object lingers to the end of the frame.
        moveToPosition = false;
        SetEnabled(false);
    }
}
