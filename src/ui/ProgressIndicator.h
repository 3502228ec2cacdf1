#pragma once
// What a loading view drives: a component that shows a fraction from 0 to 1. The UI's value
// views are such indicators; the frame's loading view sees them only through this base.
#include "engine/core/Component.h"

namespace Framework::Views {

class ProgressIndicator : public engine::Component {
public:
    virtual void SetNormalizedValue(float value) = 0;
};

}  // namespace Framework::Views
