#include "engine/core/Random.h"

#include <glm/geometric.hpp>

namespace engine {

std::mt19937& Random::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Our own mapping of the generator's 32 bits, so every standard library draws the same numbers
    // (the standard fixes mt19937's output but not how a distribution uses it). Draws below
    // 2^32 mod span are thrown back, so each of the span's values is equally likely.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint32_t threshold = (0u - span) % span;
    for (;;) {
        uint32_t bits = static_cast<uint32_t>(Generator()());
        if (bits >= threshold) return static_cast<int>(minInclusive + static_cast<int64_t>(bits % span));
    }
}

float Random::Value() {
    // 24 bits give every float step in [0, 1] with both ends reachable.
    uint32_t bits = Generator()() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

}  // namespace engine
