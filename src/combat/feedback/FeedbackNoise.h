#pragma once
// The feedback components' own small generator, so their jitter never draws from the game's
// random sequence (replays depend on that sequence).
#include <cstdint>

class FeedbackNoise {
public:
    explicit FeedbackNoise(uint32_t seed = 0x9E3779B9u) : state(seed ? seed : 1u) {}
    // Uniform in [-1, 1].
    float Signed() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xFFFFFFu) / static_cast<float>(0xFFFFFF) * 2.f - 1.f;
    }

private:
    uint32_t state;
};
