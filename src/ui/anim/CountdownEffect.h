#pragma once
// Base of timed effects: StartEffect switches the effect on (ApplyEffect) and keeps it on for the
// longest time asked; when the game-time countdown runs out it is switched off (ResetEffect).
#include "engine/core/Component.h"

namespace Framework::UI {

class CountdownEffect : public engine::Component {
public:
    bool countdownIsStarted = false;
    float countdownTime = 0.f;

    virtual void ApplyEffect() = 0;
    virtual void ResetEffect() = 0;

    void Start() override {}
    void Update() override;

    // Extends a running countdown to `_time`, never shortens it.
    void StartEffect(float _time);
    void CountDownEnd();
};

}  // namespace Framework::UI
