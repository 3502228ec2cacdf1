#pragma once

namespace Framework::UI {

// Shows `minValue` out of `maxValue`.
class IProgressBar {
public:
    virtual ~IProgressBar() = default;
    virtual void FillValue(float minValue, float maxValue) = 0;
};

}  // namespace Framework::UI
