#include "engine/tween/TweenBlocks.h"

#include "engine/core/Sanitizers.h"

#include <new>

namespace engine {

static_assert(TweenBlocks::BLOCK_SIZE % alignof(std::max_align_t) == 0);

namespace {
// Under the address sanitizer blocks come straight from the heap, so it still sees a tween used
// after it ended.
constexpr bool KEEP_BLOCKS = !ADDRESS_SANITIZER;
}  // namespace

TweenBlocks::Pool& TweenBlocks::Get() {
    // Never destroyed: a tween may end after static destruction began.
    static Pool* pool = new Pool;
    return *pool;
}

void TweenBlocks::AddChunk(Pool& pool, size_t blocks) {
    // new[] of bytes is aligned for any object, and every block starts at a multiple of that.
    pool.chunks.push_back(std::make_unique<std::byte[]>(blocks * BLOCK_SIZE));
    std::byte* chunk = pool.chunks.back().get();
    for (size_t i = blocks; i-- > 0;) Give(chunk + i * BLOCK_SIZE);
}

void* TweenBlocks::Take(size_t size) {
    if (size > BLOCK_SIZE) throw std::bad_alloc();
    if (!KEEP_BLOCKS) return ::operator new(BLOCK_SIZE);
    Pool& pool = Get();
    // More tweens at once than ever before: another chunk.
    if (!pool.free) AddChunk(pool, GROWTH);
    FreeBlock* block = pool.free;
    pool.free = block->next;
    --pool.freeCount;
    return block;
}

void TweenBlocks::Give(void* block) {
    if (!block) return;
    if (!KEEP_BLOCKS) return ::operator delete(block);
    Pool& pool = Get();
    FreeBlock* b = ::new (block) FreeBlock{pool.free};
    pool.free = b;
    ++pool.freeCount;
}

void TweenBlocks::Reserve(size_t count) {
    if (!KEEP_BLOCKS) return;
    Pool& pool = Get();
    if (pool.freeCount < count) AddChunk(pool, count - pool.freeCount);
}

size_t TweenBlocks::FreeCount() { return Get().freeCount; }

}  // namespace engine
