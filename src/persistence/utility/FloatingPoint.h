#pragma once
// Float comparison with a fixed tolerance.
#include <cmath>

namespace Framework::Utility {

class FloatingPoint {
public:
    static constexpr float Epsilon = 1e-15f;
    static bool Approximately(float a, float b) { return std::fabs(a - b) < Epsilon; }
};

}  // namespace Framework::Utility
