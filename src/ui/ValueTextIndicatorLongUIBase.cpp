/*
 * Leaves the K-notation to Converter, so the label adds no rules of its own.
 */
#include "ui/ValueTextIndicatorLongUIBase.h"

#include "persistence/utility/Converter.h"

namespace Framework::UI {

std::string ValueTextIndicatorLongUIBase::Format(int64_t value) { return Utility::Converter::GetKNotation(value); }

}  // namespace Framework::UI
