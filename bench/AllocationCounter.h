#pragma once
// Counts heap allocations of the whole process, `operator new` and the C allocator alike (new
// goes through malloc, so each is counted once); include in exactly one benchmark source.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

inline std::atomic<long long> gAllocations{0};
// Of those, the ones made by `operator new` (C++ code: ours and the libraries'), without the C
// allocations of drivers.
inline std::atomic<long long> gNewCalls{0};
// Allocations made by the calling thread only (other threads of the process left out).
inline thread_local long long tThreadAllocations = 0;
// While set, each allocation prints its raw call stack to stderr.
inline std::atomic<bool> gTraceAllocations{false};

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

}

inline void TraceAllocation() {
    // backtrace() may itself allocate the first time; that allocation is not traced.
    static thread_local bool inside = false;
    if (!gTraceAllocations.load(std::memory_order_relaxed) || inside) return;
    inside = true;
    void* frames[24];
    int n = backtrace(frames, 24);
    static const char line[] = "-- allocation\n";
    (void)!write(2, line, sizeof line - 1);
    backtrace_symbols_fd(frames, n, 2);
    inside = false;
}

extern "C" {
void* malloc(std::size_t size) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tThreadAllocations;
    TraceAllocation();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tThreadAllocations;
    TraceAllocation();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tThreadAllocations;
    TraceAllocation();
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    ++tThreadAllocations;
    TraceAllocation();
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

void* operator new(std::size_t size) {
    gNewCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
