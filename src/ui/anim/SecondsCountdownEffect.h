#pragma once
// A countdown that shows the whole seconds left in a label ("7", "6", ... "1"); each new number
// pops in with a short scale tween. The label shows while the countdown runs and hides when it ends.
#include "ui/anim/CountdownEffect.h"

namespace engine {
class Text;
}

namespace Framework::UI {

class SecondsCountdownEffect : public CountdownEffect {
public:
    engine::Text* label = nullptr;
    float popScale = 1.3f;   // the number's scale when it changes, easing back to 1
    float popTime = 0.25f;

    void ApplyEffect() override;
    void ResetEffect() override;
    void Update() override;

    // The number shown for the time left: the seconds rounded up, never below 0.
    static int ShownSeconds(float timeLeft);

private:
    void Show(int seconds);
    int shown = -1;
};

}  // namespace Framework::UI
