/*
 * Tells the engine's component registry the names of the UI view types, the base some of them
 * share and the fields they expose. Each field pairs a text name with a member pointer, so
 * renaming a member in the code leaves its registered name as it was.
 */
#include "ui/UiViewComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/BaseFloatValueView.h"
#include "ui/FillingImageView.h"
#include "ui/FloatingIndicatorSystemUI.h"
#include "ui/PercentFillingValueView.h"
#include "ui/ProgressBarWithText.h"
#include "ui/ProgressBarWithTextFillingValue.h"
#include "ui/SliderView.h"

namespace Framework::UI {

void RegisterUiViewComponents() {
    auto& r = engine::ComponentRegistry::Get();
    // Abstract, since SetNormalizedValue is pure; it is entered first because the three views
    // after it name it as their base.
    r.Register<BaseFloatValueView>("BaseFloatValueView");
    r.Register<FillingImageView>("FillingImageView").Base<BaseFloatValueView>().Field("_image", &FillingImageView::_image);
    r.Register<SliderView>("SliderView").Base<BaseFloatValueView>().Field("_slider", &SliderView::_slider);
    r.Register<PercentFillingValueView>("PercentFillingValueView")
        .Base<BaseFloatValueView>()
        .Field("textField", &PercentFillingValueView::textField);
    // This type and the next both have a "percentFillingValue" field, but here it points to a
    // plain Text and there to a PercentFillingValueView.
    r.Register<ProgressBarWithText>("ProgressBarWithText")
        .Field("percentFillingValue", &ProgressBarWithText::percentFillingValue)
        .Field("fillingImageView", &ProgressBarWithText::fillingImageView);
    r.Register<ProgressBarWithTextFillingValue>("ProgressBarWithTextFillingValue")
        .Field("percentFillingValue", &ProgressBarWithTextFillingValue::percentFillingValue)
        .Field("fillingImageView", &ProgressBarWithTextFillingValue::fillingImageView);
    // The flight time is a compile-time constant and so has no field here.
    r.Register<FloatingIndicatorSystemUI>("FloatingIndicatorSystemUI")
        .Field("finishMovePoint", &FloatingIndicatorSystemUI::finishMovePoint)
        .Field("indicatorPrefab", &FloatingIndicatorSystemUI::indicatorPrefab)
        .Field("indicatorPoolKey", &FloatingIndicatorSystemUI::indicatorPoolKey)
        .Field("indicatorSpawnCount", &FloatingIndicatorSystemUI::indicatorSpawnCount, 0, 100000);
}

}  // namespace Framework::UI
