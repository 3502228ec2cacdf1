#pragma once
#include "ui/BaseFloatValueView.h"

#include <string>

namespace engine {
class Text;
}

namespace Framework::UI {

// Shows a fraction as a whole percentage: 0.333 -> "33%".
class PercentFillingValueView : public BaseFloatValueView {
public:
    engine::Text* textField = nullptr;

    void SetNormalizedValue(float value) override;

    // The label text: value * 100 rounded to the nearest whole number (halves away from zero),
    // then "%"; infinite and undefined values keep their own text.
    static std::string Format(float value);
};

}  // namespace Framework::UI
