// Routines started again and again (a pooled projectile's timer, an enemy's shot) take nothing from
// the heap once routines as big have ended: their frames come from kept blocks.
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#define ALLOCATION_COUNTER_REPLACES_ALLOCATORS
#include "../../AllocationCounter.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float DT = 1.f / 60;

// Runs routines and does nothing else.
class Runner : public Component {};

Routine Timer(int& ended) {
    co_await WaitForSeconds{0.05f};
    co_await NextFrame{};
    ++ended;
}

Routine Nested(int& ended) {
    co_await Timer(ended);
    ++ended;
}

// Under the address sanitizer routine frames are not kept, so that it still sees a frame used
// after its routine ended.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool FRAMES_KEPT = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool FRAMES_KEPT = false;
#else
constexpr bool FRAMES_KEPT = true;
#endif
#else
constexpr bool FRAMES_KEPT = true;
#endif

TEST(SteadyRoutineAllocationTest, RoutinesStartedAgainAndAgainAllocateNothing) {
    if (!FRAMES_KEPT) GTEST_SKIP() << "routine frames are not kept under the address sanitizer";
    Engine eng;
    GameObject* go = GameObject::Create("Shooter");
    auto* rec = go->AddComponent<Runner>();
    eng.RunFrame(DT);
    int ended = 0;
    auto play = [&](int rounds) {
        for (int r = 0; r < rounds; ++r) {
            rec->StartCoroutine(Timer(ended));
            rec->StartCoroutine(Nested(ended));
            eng.RunFrames(6, DT);
        }
    };
    play(5);
    ended = 0;
    allocation_counter::Span counted;
    play(20);
    const long long newCalls = counted.NewCalls();
    EXPECT_EQ(ended, 60);  // each round: the timer, and the nested one with its inner timer
    EXPECT_EQ(newCalls, 0);
}

}  // namespace
