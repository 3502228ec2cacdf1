#pragma once
// A seedable random source of its own, apart from the engine's shared one.
#include <cstdint>
#include <random>

namespace Framework::Utility {

class SimpleRandom {
public:
    // Seeded from the clock.
    SimpleRandom();
    explicit SimpleRandom(int seed);

    // min + (max - min) * [0, 1), the difference in single precision.
    float Range(float min, float max);
    float Range01();
    // An integer in [min, max); min when max == min; raises std::invalid_argument when min > max.
    int Range(int min, int max);
    // An integer of [-2^31, 2^31 - 1) is above 0.
    bool Boolean();
    // A non-negative integer below 2^31 - 1.
    int Integer();
    // A double in [0, 1).
    double NextDouble();

private:
    std::mt19937 random;
};

}  // namespace Framework::Utility
