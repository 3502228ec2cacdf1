#pragma once
#include "engine/core/Component.h"
#include "ui/IProgressBar.h"

#include <string>

namespace engine {
class Text;
}

namespace Framework::UI {

class FillingImageView;

// A bar with an "a / b" label.
class ProgressBarWithText : public engine::Component, public IProgressBar {
public:
    engine::Text* percentFillingValue = nullptr;
    FillingImageView* fillingImageView = nullptr;

    // Label "min / max" (floats in the locale's form), then the image filled to min / max.
    void FillValue(float minValue, float maxValue) override;

    static std::string Label(float minValue, float maxValue);
};

}  // namespace Framework::UI
