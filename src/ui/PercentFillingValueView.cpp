/*
 * Turns a fraction into a percentage label without clamping it, so 1.5 reads "150%".
 */
#include "ui/PercentFillingValueView.h"

#include "engine/ui/Text.h"
#include "persistence/utility/NumberText.h"

#include <fmt/format.h>

#include <cmath>

namespace Framework::UI {

std::string PercentFillingValueView::Format(float value) {
    float percent = value * 100.f;
    // Tested after the multiplication, so a finite fraction whose product overflows a float also
    // takes this path.
    if (!std::isfinite(percent)) return Utility::NumberText::FromFloat(percent) + "%";
    // + 0.0 turns a rounded -0 into 0.
    return fmt::format("{:.0f}%", std::round(static_cast<double>(percent)) + 0.0);
}

void PercentFillingValueView::SetNormalizedValue(float value) {
    if (engine::IsAlive(textField)) textField->SetText(Format(value));
}

}  // namespace Framework::UI
