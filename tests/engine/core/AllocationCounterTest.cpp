// The allocation counter the no-allocation tests rely on counts what it says: operator new and the
// C allocator, for the process and for the calling thread. (SteadyRoutineAllocationTest.cpp is the
// source of this program that replaces the allocators.)
#include "../../AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

// Kept out of the optimiser's reach, so the allocations below are made.
void* volatile sink = nullptr;

TEST(AllocationCounterTest, CountsNewAndTheCAllocatorOfTheThreadAndTheProcess) {
    allocation_counter::Span counted;
    auto one = std::make_unique<int>(1);
    sink = one.get();
    void* block = std::malloc(64);
    sink = block;
    std::free(block);
    long long threadNews = counted.ThreadNewCalls(), threadHeap = counted.ThreadHeapCalls();
    EXPECT_EQ(threadNews, 1);
    EXPECT_GE(counted.NewCalls(), 1);
    if (allocation_counter::COUNTS_C) {
        // The malloc, and the one operator new made.
        EXPECT_EQ(threadHeap, 2);
    }
}

TEST(AllocationCounterTest, AnotherThreadCountsForTheProcessOnly) {
    // The thread is made first: making it allocates on this thread.
    std::atomic<int> stage{0};
    std::thread other([&stage] {
        while (stage.load() == 0) std::this_thread::yield();
        sink = new int(2);
        stage = 2;
    });
    allocation_counter::Span counted;
    stage = 1;
    while (stage.load() != 2) std::this_thread::yield();
    long long threadNews = counted.ThreadNewCalls(), news = counted.NewCalls();
    other.join();
    delete static_cast<int*>(sink);
    EXPECT_EQ(threadNews, 0);
    EXPECT_GE(news, 1);
}

}  // namespace
