#pragma once
// Bullet's heap, kept: every block Bullet frees goes to a list by size class and is handed out again,
// so the solver's and island builder's arrays, broadphase proxies and tree nodes, made again as
// pooled objects come and go and as contacts rise and fall, take nothing from the C heap once one
// like them has been freed. Reserve() fills the lists at level load for the arrays' growth, and a
// fresh world per level reuses what the last one held. Process-wide because Bullet's allocation hook
// is; installed before main, so no block Bullet holds came from elsewhere. Under the address
// sanitizer Bullet keeps the plain heap, so it still sees Bullet's blocks. Private to the back-end.
#include <cstddef>

namespace engine {

class BulletHeap {
public:
    // Blocks of up to this many bytes are kept; larger ones go back to the C heap.
    static constexpr size_t LARGEST_KEPT = size_t(1) << 22;

    // Makes Bullet allocate through the kept lists (idempotent; does nothing under the sanitizer).
    static void Install();
    static bool Installed();
    // Fills each class's list up to its reserve, so a frame that grows an array finds a block.
    static void Reserve();
    // Bytes in blocks taken from the C heap so far, in use or kept.
    static size_t HeldBytes();
};

}  // namespace engine
