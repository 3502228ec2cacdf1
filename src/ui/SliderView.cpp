/*
 * Scales the fraction to the slider's range: 0.25 on a slider from 0 to 8 sets 2.
 */
#include "ui/SliderView.h"

#include "engine/ui/Slider.h"

namespace Framework::UI {

void SliderView::SetNormalizedValue(float value) {
    if (engine::IsAlive(_slider)) _slider->SetValue((_slider->MaxValue() - _slider->MinValue()) * value);
}

}  // namespace Framework::UI
