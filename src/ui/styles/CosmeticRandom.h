#pragma once
// The random source of looks (styles, sprite and texture picks). It is apart from the engine's
// shared generator, which the simulation draws from: a look never shifts what the simulation
// draws, so replays play out the same whichever style shows.
#include <cstdint>

namespace Framework::UI {

class CosmeticRandom {
public:
    static void InitState(uint32_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
};

}  // namespace Framework::UI
