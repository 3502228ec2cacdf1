#pragma once
#include "ui/ProgressIndicator.h"

namespace Framework::UI {

// A view that shows a fraction from 0 to 1 (a filled image, a slider, a percentage label); a
// loading view can drive it.
class BaseFloatValueView : public Views::ProgressIndicator {
public:
    void SetNormalizedValue(float value) override = 0;
};

}  // namespace Framework::UI
