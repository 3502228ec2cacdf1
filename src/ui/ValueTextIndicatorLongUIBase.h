#pragma once
// A label that shows a 64-bit value model's current value in K-notation (1500 -> "1,5k") and
// follows every change from Init until the component is destroyed.
#include "persistence/models/ValueModelBaseLong.h"
#include "ui/ValueTextIndicatorBase.h"

#include <cstdint>
#include <string>

namespace Framework::UI {

class ValueTextIndicatorLongUIBase : public ValueTextIndicatorBase<Models::ValueModelBaseLong> {
public:
    // The shown text: K-notation.
    static std::string Format(int64_t value);

protected:
    std::string Shown(int64_t value) const override { return Format(value); }
};

}  // namespace Framework::UI
