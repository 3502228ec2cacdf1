/*
 * Holds a float as its sum with a random whole offset and subtracts that offset on each read.
 * Operators compute on unmasked values and mask the result under a new offset. The masking
 * addition can round, so a float may come back slightly changed.
 */
#include "persistence/security/SafeFloat.h"

#include "persistence/security/SafeInt.h"
#include "persistence/utility/NumberText.h"

#include <cmath>

namespace Framework::Security::SafeTypes {

SafeFloat::SafeFloat(float held) : offset(static_cast<float>(SafeInt::NewOffset())), value(held + offset) {}

float SafeFloat::GetValue() const { return value - offset; }

void SafeFloat::Dispose() { offset = value = 0.0f; }

std::string SafeFloat::ToString() const { return Utility::NumberText::FromFloat(GetValue()); }

SafeFloat operator%(const SafeFloat& a, const SafeFloat& b) { return SafeFloat(std::fmod(a.GetValue(), b.GetValue())); }

// The difference is widened to double and no float equals the double 0.01, so exactly one of ==
// and != holds, except for a NaN difference, where both are false.
bool operator==(const SafeFloat& a, const SafeFloat& b) {
    float difference = std::fabs(a.GetValue() - b.GetValue());
    return static_cast<double>(difference) < 0.01;
}

bool operator!=(const SafeFloat& a, const SafeFloat& b) {
    float difference = std::fabs(a.GetValue() - b.GetValue());
    return static_cast<double>(difference) > 0.01;
}

}  // namespace Framework::Security::SafeTypes
