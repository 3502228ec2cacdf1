/*
 * Draws every value from one Mersenne Twister, so each call advances the state that the next one
 * uses. Repeating a sequence takes the same seed and the same order of calls.
 */
#include "persistence/utility/SimpleRandom.h"

#include <chrono>
#include <limits>
#include <stdexcept>

namespace Framework::Utility {

SimpleRandom::SimpleRandom()
    : random(static_cast<uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

SimpleRandom::SimpleRandom(int seed) : random(static_cast<uint32_t>(seed)) {}

// Joins 27 bits of a first draw and 26 of a second, then divides by 2^53, so one call uses up two
// generator outputs.
double SimpleRandom::NextDouble() {
    // 53 random bits; never 1.0.
    uint64_t high = random() >> 5, low = random() >> 6;
    return static_cast<double>(high * 67108864u + low) / 9007199254740992.0;
}

float SimpleRandom::Range(float min, float max) {
    float span = max - min;
    return static_cast<float>(NextDouble() * span + min);
}

float SimpleRandom::Range01() { return static_cast<float>(NextDouble()); }

int SimpleRandom::Range(int min, int max) {
    if (min > max) throw std::invalid_argument("SimpleRandom::Range: min is above max");
    // Must come before the draw: the distribution includes both ends, and max - 1 would fall below
    // min.
    if (min == max) return min;
    return static_cast<int>(std::uniform_int_distribution<int64_t>(min, int64_t(max) - 1)(random));
}

bool SimpleRandom::Boolean() { return Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) > 0; }

int SimpleRandom::Integer() { return Range(0, std::numeric_limits<int>::max()); }

}  // namespace Framework::Utility
