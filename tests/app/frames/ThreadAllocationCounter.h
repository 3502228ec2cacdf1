#pragma once
// Counts the heap allocations the calling thread makes while it counts: every form of operator new,
// and (outside the address sanitizer, which owns malloc) the C allocator too, so what Bullet and
// other C code take is seen. Other threads (audio, drivers) are left out. Include in exactly one
// source of the test program.
#include <cstddef>
#include <cstdlib>
#include <new>

// The address sanitizer owns malloc; there only operator new is counted.
#if defined(__SANITIZE_ADDRESS__)
#define THREAD_ALLOCATIONS_COUNT_C 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define THREAD_ALLOCATIONS_COUNT_C 0
#else
#define THREAD_ALLOCATIONS_COUNT_C 1
#endif
#else
#define THREAD_ALLOCATIONS_COUNT_C 1
#endif

namespace thread_allocations {
inline thread_local bool counting = false;
inline thread_local long newCalls = 0;
inline thread_local long cCalls = 0;
inline constexpr bool COUNTS_C = THREAD_ALLOCATIONS_COUNT_C;
// Under the sanitizer the engine's kept storage (routine frames, Bullet's blocks) gives way to the
// plain heap on purpose, so counts there say nothing about the game.
inline constexpr bool UNDER_SANITIZER = !THREAD_ALLOCATIONS_COUNT_C;
}  // namespace thread_allocations

namespace {
// Out of line, so a debugger can stop at each counted allocation.
[[gnu::noinline]] void CountedNew() { ++thread_allocations::newCalls; }

void* Allocate(std::size_t size, std::size_t alignment) noexcept {
    if (thread_allocations::counting) CountedNew();
    if (size == 0) size = 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    if (void* p = Allocate(size, alignment)) return p;
    throw std::bad_alloc();
}
}  // namespace

#if THREAD_ALLOCATIONS_COUNT_C
namespace {
[[gnu::noinline]] void CountedC() { ++thread_allocations::cCalls; }
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) noexcept {
    if (thread_allocations::counting) CountedC();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    if (thread_allocations::counting) CountedC();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    if (thread_allocations::counting) CountedC();
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    if (thread_allocations::counting) CountedC();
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
