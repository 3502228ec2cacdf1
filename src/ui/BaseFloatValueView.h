#pragma once
#include "engine/core/Component.h"

namespace Framework::UI {

// A view that shows a fraction from 0 to 1 (a filled image, a slider, a percentage label).
class BaseFloatValueView : public engine::Component {
public:
    virtual void SetNormalizedValue(float value) = 0;
};

}  // namespace Framework::UI
