#pragma once
// Slow motion on the engine's time scale; the time scale climbs back to 1 over real time.
#include "engine/core/Component.h"

class BulletTimeEffect : public engine::Component {
public:
    static constexpr float NOMINAL_FIXED_STEP = 0.02f;

    float slowDownFactor = 0.05f;
    float slowDownLength = 2.f;

    void Update() override;
    void SlowDown();
};
