#pragma once
#include "ui/BaseFloatValueView.h"

namespace engine {
class Slider;
}

namespace Framework::UI {

// Shows a fraction as a slider position: value = (maximum - minimum) * fraction. The minimum is
// not added, so only a slider starting at 0 is covered over its whole range.
class SliderView : public BaseFloatValueView {
public:
    engine::Slider* _slider = nullptr;

    void SetNormalizedValue(float value) override;
};

}  // namespace Framework::UI
