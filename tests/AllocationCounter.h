#pragma once
// Counts heap allocations, for the whole process and for the calling thread: every form of the
// global operator new, and the C allocator too (malloc, calloc, realloc and the aligned forms), so
// what Bullet and other C code take is seen. The address sanitizer owns malloc, so there only
// operator new is counted. A count is read as the difference of two readings.
//
// The switch, once per program: exactly one source defines ALLOCATION_COUNTER_REPLACES_ALLOCATORS
// before including this header; that source replaces the allocators. Other sources of the program
// include it without the definition and read the same counters.
#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ALLOCATION_COUNTER_COUNTS_C 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ALLOCATION_COUNTER_COUNTS_C 0
#else
#define ALLOCATION_COUNTER_COUNTS_C 1
#endif
#else
#define ALLOCATION_COUNTER_COUNTS_C 1
#endif

namespace allocation_counter {

// Whether C allocations are counted (not under the address sanitizer).
inline constexpr bool COUNTS_C = ALLOCATION_COUNTER_COUNTS_C;
// Under the sanitizer the engine's kept storage (routine frames, Bullet's blocks) gives way to the
// plain heap on purpose, so counts there say nothing about the game.
inline constexpr bool UNDER_SANITIZER = !ALLOCATION_COUNTER_COUNTS_C;

// operator new calls, of every thread.
inline std::atomic<long long> newCalls{0};
// C allocator calls of every thread, those made for operator new included: every heap allocation.
inline std::atomic<long long> heapCalls{0};
// The same two, of the calling thread only (audio and driver threads left out).
inline thread_local long long threadNewCalls = 0;
inline thread_local long long threadHeapCalls = 0;
// While set, each C allocation prints its raw call stack to stderr.
inline std::atomic<bool> trace{false};
// While set, the calling thread's first C allocation since the last ClearFirstStack() keeps its
// raw call stack here, to be printed only if the span turns out to matter.
inline thread_local bool keepFirstStack = false;
inline thread_local void* firstStack[32];
inline thread_local int firstStackDepth = 0;
inline void ClearFirstStack() { firstStackDepth = 0; }

// What the calling thread and the process took from the heap since it was made (or restarted).
class Span {
public:
    Span() { Restart(); }
    void Restart() {
        news = newCalls.load();
        heap = heapCalls.load();
        threadNews = threadNewCalls;
        threadHeap = threadHeapCalls;
    }
    long long NewCalls() const { return newCalls.load() - news; }
    long long HeapCalls() const { return heapCalls.load() - heap; }
    long long ThreadNewCalls() const { return threadNewCalls - threadNews; }
    long long ThreadHeapCalls() const { return threadHeapCalls - threadHeap; }

private:
    long long news = 0, heap = 0, threadNews = 0, threadHeap = 0;
};

}  // namespace allocation_counter

#ifdef ALLOCATION_COUNTER_REPLACES_ALLOCATORS
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {

// Out of line, so a debugger can stop at each counted allocation.
[[gnu::noinline]] void CountedNew() {
    allocation_counter::newCalls.fetch_add(1, std::memory_order_relaxed);
    ++allocation_counter::threadNewCalls;
}

void* Allocate(std::size_t size, std::size_t alignment) noexcept {
    CountedNew();
    if (size == 0) size = 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    if (void* p = Allocate(size, alignment)) return p;
    throw std::bad_alloc();
}

}  // namespace

#if ALLOCATION_COUNTER_COUNTS_C
namespace {

void TraceAllocation() {
    // backtrace() may itself allocate the first time; that allocation is not traced.
    static thread_local bool inside = false;
    if (inside) return;
    if (allocation_counter::keepFirstStack && allocation_counter::firstStackDepth == 0) {
        inside = true;
        allocation_counter::firstStackDepth = backtrace(allocation_counter::firstStack, 32);
        inside = false;
    }
    if (!allocation_counter::trace.load(std::memory_order_relaxed)) return;
    inside = true;
    void* frames[24];
    int n = backtrace(frames, 24);
    static const char line[] = "-- allocation\n";
    (void)!write(2, line, sizeof line - 1);
    backtrace_symbols_fd(frames, n, 2);
    inside = false;
}

[[gnu::noinline]] void CountedHeap() {
    allocation_counter::heapCalls.fetch_add(1, std::memory_order_relaxed);
    ++allocation_counter::threadHeapCalls;
    TraceAllocation();
}

}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) noexcept {
    CountedHeap();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    CountedHeap();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    CountedHeap();
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    CountedHeap();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept { return memalign(alignment, size); }
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    void* p = memalign(alignment, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) noexcept { __libc_free(p); }
}
#endif

void* operator new(std::size_t size) { return AllocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, 0); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
#endif
