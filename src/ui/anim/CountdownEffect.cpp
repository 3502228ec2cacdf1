/*
 * Runs a frame-driven countdown between the ApplyEffect and ResetEffect hooks that a derived class
 * supplies.
 */
#include "ui/anim/CountdownEffect.h"

#include "engine/core/Time.h"

namespace Framework::UI {

void CountdownEffect::StartEffect(float _time) {
    if (_time > countdownTime) countdownTime = _time;
    if (countdownIsStarted) return;
    // countdownTime is already set here, so an override can read the starting time.
    ApplyEffect();
    countdownIsStarted = true;
}

void CountdownEffect::Update() {
    if (!countdownIsStarted) return;
    countdownTime -= engine::Time::DeltaTime();
    if (countdownTime <= 0.f) CountDownEnd();
}

void CountdownEffect::CountDownEnd() {
    countdownIsStarted = false;
    ResetEffect();
}

}  // namespace Framework::UI
