#pragma once
// What a loading view drives: a component that shows a fraction from 0 to 1. The UI's value
// views are such indicators; the frame knows only this base, so it does not depend on the UI.
#include "engine/core/Component.h"

namespace Framework::Views {

class ProgressIndicator : public engine::Component {
public:
    virtual void SetNormalizedValue(float value) = 0;
};

}  // namespace Framework::Views
