#pragma once
#include "engine/core/Component.h"
#include "ui/IProgressBar.h"

namespace Framework::UI {

class FillingImageView;
class PercentFillingValueView;

// A bar with a percentage label.
class ProgressBarWithTextFillingValue : public engine::Component, public IProgressBar {
public:
    PercentFillingValueView* percentFillingValue = nullptr;
    FillingImageView* fillingImageView = nullptr;

    // min / max to the percentage label, then to the filling image.
    void FillValue(float minValue, float maxValue) override;
};

}  // namespace Framework::UI
