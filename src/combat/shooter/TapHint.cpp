#include "combat/shooter/TapHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "combat/LevelPlayBase.h"
#include "combat/shooter/ShootScript.h"

#include <cmath>

void TapHint::Start() {
    // The first shot shows the player has understood.
    shotHandle = ShootScript::ShotFired().Add(this, &TapHint::Shot);
    subscribed = true;
    if (engine::IsAlive(pointer)) rest = pointer->AnchoredPosition();
}

void TapHint::OnDestroy() {
    if (subscribed) ShootScript::ShotFired().Remove(shotHandle);
    subscribed = false;
}

void TapHint::Shot() { gameObject()->SetActive(false); }

void TapHint::Update() {
    // Real time: slow motion must not slow the hint.
    clock += engine::Time::UnscaledDeltaTime();
    float phase = period > 0.f ? std::fmod(clock, period) / period : 0.f;
    // The hand comes down over the first fifth of the period and lifts over the next fifth.
    float press = phase < 0.2f ? phase / 0.2f : phase < 0.4f ? 1.f - (phase - 0.2f) / 0.2f : 0.f;
    if (engine::IsAlive(pointer)) {
        pointer->SetAnchoredPosition(rest - glm::vec2(0.f, pressDepth * press));
        float s = 1.f - 0.08f * press;
        pointer->transform()->SetLocalScale({s, s, 1.f});
    }
    // The ring spreads and fades from the moment of the press.
    float spread = phase >= 0.2f ? (phase - 0.2f) / 0.8f : 0.f;
    if (engine::IsAlive(ring)) {
        float s = 0.4f + 1.1f * spread;
        ring->transform()->SetLocalScale({s, s, 1.f});
    }
    if (engine::IsAlive(ringImage)) {
        engine::Color c = ringImage->GetColor();
        c.a = phase >= 0.2f ? 0.9f * (1.f - spread) : 0.f;
        ringImage->SetColor(c);
    }
}
