/*
 * Divides once and gives both parts the same fraction, so they agree: 3 of 4 gives "75%" and a
 * fill of 0.75.
 */
#include "ui/ProgressBarWithTextFillingValue.h"

#include "ui/FillingImageView.h"
#include "ui/PercentFillingValueView.h"

namespace Framework::UI {

void ProgressBarWithTextFillingValue::FillValue(float minValue, float maxValue) {
    float fraction = minValue / maxValue;
    if (engine::IsAlive(percentFillingValue)) percentFillingValue->SetNormalizedValue(fraction);
    if (engine::IsAlive(fillingImageView)) fillingImageView->SetNormalizedValue(fraction);
}

}  // namespace Framework::UI
