#pragma once
// A label that shows a 32-bit value model's current value as decimal text and follows every
// change from Init until the component is destroyed.
#include "persistence/models/ValueModelBaseInt.h"
#include "ui/ValueTextIndicatorBase.h"

#include <cstdint>
#include <string>

namespace Framework::UI {

class ValueTextIndicatorIntUIBase : public ValueTextIndicatorBase<Models::ValueModelBaseInt> {
public:
    // The shown text: the decimal value.
    static std::string Format(int32_t value);

protected:
    std::string Shown(int32_t value) const override { return Format(value); }
};

}  // namespace Framework::UI
