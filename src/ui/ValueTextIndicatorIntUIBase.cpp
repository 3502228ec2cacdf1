/*
 * Writes the value out in full, without the shortening the 64-bit label uses.
 */
#include "ui/ValueTextIndicatorIntUIBase.h"

#include "persistence/utility/NumberText.h"

namespace Framework::UI {

std::string ValueTextIndicatorIntUIBase::Format(int32_t value) { return Utility::NumberText::FromInt(value); }

}  // namespace Framework::UI
