/*
 * Writes both numbers into a label and passes their quotient to the image; either part works
 * without the other.
 */
#include "ui/ProgressBarWithText.h"

#include "engine/ui/Text.h"
#include "persistence/utility/NumberText.h"
#include "ui/FillingImageView.h"

namespace Framework::UI {

std::string ProgressBarWithText::Label(float minValue, float maxValue) {
    return Utility::NumberText::FromFloat(minValue) + " / " + Utility::NumberText::FromFloat(maxValue);
}

void ProgressBarWithText::FillValue(float minValue, float maxValue) {
    if (engine::IsAlive(percentFillingValue)) percentFillingValue->SetText(Label(minValue, maxValue));
    // 3 of 4 passes 0.75; nothing is clamped here, so 5 of 4 passes 1.25.
    if (engine::IsAlive(fillingImageView)) fillingImageView->SetNormalizedValue(minValue / maxValue);
}

}  // namespace Framework::UI
