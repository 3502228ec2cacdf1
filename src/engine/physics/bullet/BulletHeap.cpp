#include "engine/physics/bullet/BulletHeap.h"

#include "engine/core/Sanitizers.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace engine {

namespace {

// Under the address sanitizer Bullet's blocks come straight from the heap, so it sees its misuse.
constexpr bool KEEP_BLOCKS = !ADDRESS_SANITIZER;

// Classes are powers of two from 16 bytes; a block carries its class in a header before it.
constexpr size_t SMALLEST_SHIFT = 4;
constexpr size_t CLASSES = 19;  // 16 B .. 4 MB
static_assert((size_t(1) << (SMALLEST_SHIFT + CLASSES - 1)) == BulletHeap::LARGEST_KEPT);
constexpr size_t HEADER = 16;
constexpr uint32_t UNKEPT = 0xffffffffu;
constexpr uint32_t MAGIC = 0xb1e55edu;

struct Header {
    void* raw;  // what the C heap gave
    uint32_t cls;
    uint32_t magic;
#if UINTPTR_MAX == 0xffffffffu
    uint32_t padding;  // 32-bit targets (wasm): the block after the header keeps its alignment
#endif
};
static_assert(sizeof(Header) == HEADER);

struct Kept {
    Kept* next;
};

// What each class keeps ready when a world is made: for a level's most bodies (Bullet's bodies,
// shapes, broadphase proxies and tree nodes are small blocks) and its pools beside them, and a few
// blocks of the sizes the solver's arrays pass through as they grow for that many.
constexpr int ReserveOf(size_t cls) {
    size_t bytes = size_t(1) << (SMALLEST_SHIFT + cls);
    if (bytes <= 256) return 1024;
    if (bytes <= 1024) return 384;
    if (bytes <= 4096) return 16;
    if (bytes <= (size_t(1) << 16)) return 4;
    if (bytes <= (size_t(1) << 20)) return 2;
    return 0;
}

struct Lists {
    std::mutex lock;
    Kept* head[CLASSES] = {};
    int count[CLASSES] = {};
    size_t held = 0;
};

Lists& TheLists() {
    static Lists* lists = new Lists;  // never destroyed: Bullet may free blocks during exit
    return *lists;
}

size_t ClassOf(size_t size) {
    size_t cls = 0;
    while ((size_t(1) << (SMALLEST_SHIFT + cls)) < size) ++cls;
    return cls;
}

// A new block of a class from the C heap; the lock is held.
void* Fresh(Lists& lists, size_t cls) {
    size_t bytes = size_t(1) << (SMALLEST_SHIFT + cls);
    void* raw = std::malloc(HEADER + bytes);
    if (!raw) return nullptr;
    lists.held += HEADER + bytes;
    auto* h = static_cast<Header*>(raw);
    h->raw = raw;
    h->cls = static_cast<uint32_t>(cls);
    h->magic = MAGIC;
    return static_cast<char*>(raw) + HEADER;
}

void* Allocate(size_t size, int alignment) {
    size_t align = alignment > 0 ? static_cast<size_t>(alignment) : 16;
    if (size <= BulletHeap::LARGEST_KEPT && align <= HEADER) {
        size_t cls = ClassOf(size == 0 ? 1 : size);
        Lists& lists = TheLists();
        std::lock_guard<std::mutex> guard(lists.lock);
        if (Kept* k = lists.head[cls]) {
            lists.head[cls] = k->next;
            --lists.count[cls];
            return k;
        }
        return Fresh(lists, cls);
    }
    void* raw = std::malloc(size + HEADER + align);
    if (!raw) return nullptr;
    auto at = (reinterpret_cast<uintptr_t>(raw) + HEADER + align - 1) / align * align;
    auto* h = reinterpret_cast<Header*>(at - HEADER);
    h->raw = raw;
    h->cls = UNKEPT;
    h->magic = MAGIC;
    return reinterpret_cast<void*>(at);
}

void Free(void* block) {
    if (!block) return;
    auto* h = reinterpret_cast<Header*>(static_cast<char*>(block) - HEADER);
    if (h->magic != MAGIC) std::abort();  // not a block of this heap: memory is corrupt
    if (h->cls == UNKEPT) {
        std::free(h->raw);
        return;
    }
    Lists& lists = TheLists();
    std::lock_guard<std::mutex> guard(lists.lock);
    auto* k = static_cast<Kept*>(block);
    k->next = lists.head[h->cls];
    lists.head[h->cls] = k;
    ++lists.count[h->cls];
}

bool installed = false;

}  // namespace

void BulletHeap::Install() {
    if (!KEEP_BLOCKS || installed) return;
    installed = true;
    TheLists();
    btAlignedAllocSetCustomAligned(&Allocate, &Free);
}

bool BulletHeap::Installed() { return installed; }

void BulletHeap::Reserve() {
    if (!installed) return;
    Lists& lists = TheLists();
    std::lock_guard<std::mutex> guard(lists.lock);
    for (size_t cls = 0; cls < CLASSES; ++cls) {
        while (lists.count[cls] < ReserveOf(cls)) {
            void* block = Fresh(lists, cls);
            if (!block) return;
            auto* k = static_cast<Kept*>(block);
            k->next = lists.head[cls];
            lists.head[cls] = k;
            ++lists.count[cls];
        }
    }
}

size_t BulletHeap::HeldBytes() {
    Lists& lists = TheLists();
    std::lock_guard<std::mutex> guard(lists.lock);
    return lists.held;
}

}  // namespace engine
