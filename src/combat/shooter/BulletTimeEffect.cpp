/*
 * SlowDown drops the time scale in one step and Update raises it by unscaled time, so 0.05 climbs
 * to 1 in 1.9 s at length 2.
 */
#include "combat/shooter/BulletTimeEffect.h"

#include "engine/core/Time.h"

#include <algorithm>

void BulletTimeEffect::SlowDown() {
    engine::Time::SetTimeScale(slowDownFactor);
    engine::Time::SetFixedDeltaTime(engine::Time::TimeScale() * NOMINAL_FIXED_STEP);
}

void BulletTimeEffect::Update() {
    if (slowDownLength <= 0.f) {
        engine::Time::SetTimeScale(1.f);
        return;
    }
    float scale = engine::Time::TimeScale() + engine::Time::UnscaledDeltaTime() / slowDownLength;
    engine::Time::SetTimeScale(std::clamp(scale, 0.f, 1.f));
}
