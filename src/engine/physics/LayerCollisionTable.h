#pragma once
// Which of the 32 layers collide with which; symmetric, everything collides by default.
#include <array>
#include <cstdint>

namespace engine {

class LayerCollisionTable {
public:
    static constexpr int LAYER_COUNT = 32;
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

    LayerCollisionTable() { masks.fill(ALL_LAYERS); }

    bool Collides(int a, int b) const { return InRange(a) && InRange(b) && ((masks[a] >> b) & 1u); }
    void SetCollides(int a, int b, bool collide);
    // The layers that `layer` collides with, as a mask.
    uint32_t Mask(int layer) const { return InRange(layer) ? masks[layer] : 0; }
    bool operator==(const LayerCollisionTable& other) const { return masks == other.masks; }

    static bool InRange(int layer) { return layer >= 0 && layer < LAYER_COUNT; }

private:
    std::array<uint32_t, LAYER_COUNT> masks;
};

}  // namespace engine
