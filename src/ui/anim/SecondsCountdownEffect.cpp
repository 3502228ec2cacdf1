/*
 * Shows the remaining time as whole seconds, rewriting the label only when the number changes.
 */
#include "ui/anim/SecondsCountdownEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Framework::UI {

int SecondsCountdownEffect::ShownSeconds(float timeLeft) {
    // Rounding up keeps "1" on screen until the time is gone: 2.1 gives 3, 0.4 gives 1, -0.2 gives
    // 0.
    return std::max(0, static_cast<int>(std::ceil(timeLeft)));
}

void SecondsCountdownEffect::ApplyEffect() {
    if (!engine::IsAlive(label)) return;
    label->SetEnabled(true);
    // No real number is negative, so -1 makes the first Show write the label.
    shown = -1;
    Show(ShownSeconds(countdownTime));
}

void SecondsCountdownEffect::ResetEffect() {
    if (engine::IsAlive(label)) label->SetEnabled(false);
}

void SecondsCountdownEffect::Update() {
    CountdownEffect::Update();
    // The base update may just have ended the countdown and hidden the label.
    if (countdownIsStarted) Show(ShownSeconds(countdownTime));
}

void SecondsCountdownEffect::Show(int seconds) {
    if (seconds == shown || !engine::IsAlive(label)) return;
    shown = seconds;
    label->SetText(std::to_string(seconds));
    engine::Transform* t = label->transform();
    // Ends a pop still running, so that two tweens do not drive the scale at once.
    engine::Tweens::Kill(t);
    t->SetLocalScale(glm::vec3(popScale));
    engine::Tweens::Scale(t, 1.f, popTime);
}

}  // namespace Framework::UI
