#pragma once
// Counts the number in its text up from zero, then disables itself. Without pacing it takes one
// step of 1 per frame; with `stepTime` it takes a step every `stepTime` seconds of real time, and
// with `countTime` as well the steps grow so that a large number is counted within about that
// long (a small one still shows every value).
#include "engine/core/Component.h"

#include <string>

namespace engine {
class Text;
}

namespace Framework::UI {

class TextCounterAnim : public engine::Component {
public:
    engine::Text* text = nullptr;
    float defNumb = 0.f;
    float currNumb = 0.f;
    // Pacing, scene settings; 0 leaves the count at one step per frame.
    float stepTime = 0.f;
    float countTime = 0.f;

    void Start() override;
    void Update() override;

    // How much each step adds: 1, or more when the count would take longer than `countTime`.
    float StepSize() const;

private:
    std::string sign;  // a leading "+" of the text stays in front of every value shown
    float sinceStep = 0.f;
};

}  // namespace Framework::UI
