#include "combat/feedback/CoinCounterFeedback.h"

#include "combat/LevelPlayBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Elementary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

engine::GameObject* CoinCounterFeedback::Target() { return engine::IsAlive(counter) ? counter : gameObject(); }

void CoinCounterFeedback::LateUpdate() {
    if (engine::IsAlive(gameManager)) {
        int32_t balance = gameManager->CoinBalance();
        // The balance read in the first frame is where the level started, not a payout.
        if (primed && balance > seen) Pop();
        seen = balance;
        primed = true;
    }
    if (remaining <= 0.f) return;
    remaining -= engine::Time::UnscaledDeltaTime();
    engine::Transform* t = Target()->transform();
    if (remaining <= 0.f) {
        remaining = 0.f;
        t->SetLocalScale(rest);
        return;
    }
    constexpr float PI = 3.14159265358979f;
    float swell = engine::math::Sin(PI * (1.f - remaining / popDuration));
    t->SetLocalScale(rest * (1.f + (popScale - 1.f) * swell));
}

void CoinCounterFeedback::Pop() {
    if (engine::IsAlive(audioSource) && coinClip) audioSource->PlayOneShot(coinClip);
    if (popDuration <= 0.f) return;
    // A pop already under way keeps the rest scale it started from.
    if (remaining <= 0.f) rest = Target()->transform()->LocalScale();
    remaining = popDuration;
}
