#pragma once
// Counts the number in its text up from zero, one step per frame, then disables itself.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Framework::UI {

class TextCounterAnim : public engine::Component {
public:
    engine::Text* text = nullptr;
    float defNumb = 0.f;
    float currNumb = 0.f;

    void Start() override;
    void Update() override;
};

}  // namespace Framework::UI
