/*
 * Bit flags for the frozen axes, with operators that combine them and a test for overlap.
 */
#pragma once
// Per-axis freezing of a body's motion (world axes). Combine with |.
#include <cstdint>

namespace engine {

enum class RigidbodyConstraints : int32_t {
    None = 0,
    // Single axes take bits 1 to 6, so FreezePosition is 2 + 4 + 8 = 14, FreezeRotation is 112 and
    // FreezeAll is 126.
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// True when any bit is shared: FreezePositionX against FreezePosition gives 2 & 14 = 2. Testing
// for None gives false.
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

}  // namespace engine
