/*
 * Draws from one generator, seeded by the system on first use; reseeding it through InitState
 * makes the picks repeatable.
 */
#include "ui/styles/CosmeticRandom.h"

#include <random>

namespace Framework::UI {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
}  // namespace

void CosmeticRandom::InitState(uint32_t seed) { Generator().seed(seed); }

int CosmeticRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: Range(0, 2) gives 0 or 1.
    std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
    return pick(Generator());
}

}  // namespace Framework::UI
