/*
 * Runs one tween's life: wait out the delay, read the start value through Begin, then apply eased
 * progress until the loops are used up. Advance drives this each frame, while Kill can end it
 * early. Both only mark the tween finished; TweenSystem removes it later.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

#include <cmath>

namespace engine {

Tween::Tween(float d) : duration(std::isfinite(d) && d > 0 ? d : 0) {}

Tween& Tween::SetDelay(float seconds) {
    delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetEase(Ease e) {
    // Unset can be resolved only once a system is attached; without one it is stored and eases
    // linearly.
    ease = (e == Ease::Unset && system) ? system->DefaultEase() : e;
    return *this;
}

Tween& Tween::SetEase(Ease e, float overshootOrAmplitude) {
    SetEase(e);
    easeParam = overshootOrAmplitude;
    return *this;
}

Tween& Tween::SetEase(Ease e, float amplitude, float period) {
    SetEase(e, amplitude);
    easePeriod = period;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    // Any negative count means forever, and 0 counts as one play.
    loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    loopType = type;
    return *this;
}

Tween& Tween::SetSnapping(bool snap) {
    snapping = snap;
    return *this;
}

Tween& Tween::SetUpdate(bool ignore) {
    ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (finished) return;
    // An endless tween has no final loop to jump to, and a destroyed target cannot take a value,
    // so both just stop.
    if (!complete || loops < 0 || !TargetAlive()) {
        finished = true;
        return;
    }
    // Killed during its delay, the tween must still read its start value before the end value can
    // be applied.
    if (!started) {
        started = true;
        Begin();
    }
    Finish(true);
}

// Reduces dt to the part after the delay: with a delay of 0.5, 0.4 already waited and a frame of
// 0.2, 0.1 is left to play.
bool Tween::StartIfDue(double& dt) {
    if (started) return true;
    delayElapsed += dt;
    if (delayElapsed < delay) return false;
    // Time left over after the delay already counts for the tween.
    dt = delayElapsed - delay;
    started = true;
    Begin();
    return true;
}

bool Tween::Advance(float frameDelta) {
    if (finished) return false;
    if (!TargetAlive()) {
        finished = true;
        return false;
    }
    double dt = frameDelta;
    if (!StartIfDue(dt)) return true;
    elapsed += dt;
    if (loops > 0 && elapsed >= static_cast<double>(duration) * loops) {
        Finish(true);
        return false;
    }
    if (duration <= 0) {  // a zero-length tween that loops forever rests at its end value
        Apply(1);
        return true;
    }
    ApplyAt(elapsed);
    return true;
}

void Tween::ApplyAt(double position) {
    // With duration 2, position 3.5 is leg 1 at t = 0.75; under Yoyo that leg runs backward, so t
    // becomes 0.25.
    double leg = std::floor(position / duration);
    double t = (position - leg * duration) / duration;
    // A backward leg plays the forward curve in reverse.
    bool backward = loopType == LoopType::Yoyo && static_cast<int64_t>(leg) % 2 == 1;
    if (backward) t = 1 - t;
    Apply(EvaluateEase(ease, static_cast<float>(t), easeParam, easePeriod));
}

void Tween::Finish(bool runCallback) {
    // The last leg of a yoyo with an even loop count ends back at the start value.
    bool endsAtStart = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
    Apply(endsAtStart ? 0.f : 1.f);
    finished = true;
    if (runCallback && onComplete) {
        // The callback runs from a local copy after finished is set, so calling Kill on this tween
        // inside it returns at once.
        auto callback = std::move(onComplete);
        onComplete = nullptr;
        callback();
    }
}

}  // namespace engine
