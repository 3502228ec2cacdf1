#pragma once
// Where tweens live: blocks of one size, kept on a free list when their tween ends, so a panel
// fading in or a button starting its pulse in play takes nothing from the heap once the list
// holds as many blocks as tweens run at once. Blocks are taken in chunks and never given back.
// Tweens are made and ended on the main thread only.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class TweenBlocks {
public:
    // Room for the largest tween (a static check in ValueTween keeps it so).
    static constexpr size_t BLOCK_SIZE = 320;

    // A block for an object of `size` bytes (at most BLOCK_SIZE).
    static void* Take(size_t size);
    static void Give(void* block);
    // Makes sure at least `count` blocks are free, in one chunk.
    static void Reserve(size_t count);
    static size_t FreeCount();

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    struct Pool {
        FreeBlock* free = nullptr;
        size_t freeCount = 0;
        std::vector<std::unique_ptr<std::byte[]>> chunks;
    };
    static constexpr size_t GROWTH = 32;
    static Pool& Get();
    static void AddChunk(Pool& pool, size_t blocks);
};

}  // namespace engine
