// Steady physics steps make no C++ heap allocation: contacts that begin and end with their reports and
// contact points, ray casts nearest and all. The counter replaces the global operator new of this
// test program and counts only while a test asks it to.
#include "PhysicsTestWorld.h"

#include "engine/physics/Physics.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> counting{false};
std::atomic<long> newCalls{0};

// Out of line, so a debugger can stop at each counted allocation.
[[gnu::noinline]] void Counted() { newCalls.fetch_add(1, std::memory_order_relaxed); }

void* Allocate(std::size_t size, std::size_t alignment) noexcept {
    if (counting.load(std::memory_order_relaxed)) Counted();
    if (size == 0) size = 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    if (void* p = Allocate(size, alignment)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Every form is replaced, so what one form allocates another form frees consistently.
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

namespace {

using namespace engine;
using namespace testing_physics;

// Counts reports and reads their contact points, keeping nothing.
class ReportCounter : public Component {
public:
    int enters = 0, exits = 0, points = 0;
    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        points += static_cast<int>(c.contacts.size());
    }
    void OnCollisionExit(const Collision&) override { ++exits; }
};

class SteadyStepAllocationTest : public PhysicsTest {};

TEST_F(SteadyStepAllocationTest, BouncingContactsAndRayCastsAllocateNothing) {
    Ground()->GetComponent<Collider>()->SetBounciness(1.f);
    // Balls that bounce for good keep beginning and ending contacts; a box rests on the ground.
    std::vector<ReportCounter*> counters;
    for (int i = 0; i < 4; ++i) {
        GameObject* ball = Ball("Ball" + std::to_string(i), {float(i) * 2.f - 3.f, 1.f + 0.3f * float(i), 0}, 0.3f, true);
        ball->GetComponent<Collider>()->SetBounciness(1.f);
        counters.push_back(ball->AddComponent<ReportCounter>());
    }
    Box("Crate", {5, 0.5f, 0}, {1, 1, 1}, true);
    std::vector<RaycastHit> hits;
    RaycastHit nearest;
    int seen = 0;
    auto play = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            seen += Physics::Raycast({-3, 5, 0}, {0, -1, 0}, nearest) ? 1 : 0;
            Physics::RaycastAll({-10, 0.5f, 0}, {1, 0, 0}, hits);
            seen += static_cast<int>(hits.size());
        }
    };
    // The same play first, so every kept list has grown to what the steps need.
    play(300);
    for (ReportCounter* c : counters) c->enters = c->exits = c->points = 0;
    seen = 0;
    newCalls = 0;
    counting = true;
    play(200);
    counting = false;
    int enters = 0, exits = 0, points = 0;
    for (ReportCounter* c : counters) {
        enters += c->enters;
        exits += c->exits;
        points += c->points;
    }
    // The counted steps did report and cast: the count covers real work.
    EXPECT_GT(enters, 8);
    EXPECT_GT(exits, 8);
    EXPECT_GT(points, 0);
    EXPECT_GT(seen, 200);
    EXPECT_EQ(newCalls.load(), 0);
}

}  // namespace
