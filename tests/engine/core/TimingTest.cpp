/*
 * Checks delayed calls, routines, physics steps and notifications. The timing tests drive their
 * engine with frames of a fixed length, so results depend on the number of frames and not on the
 * real clock. Frame counts are chosen to stop just before and then just after a wait ends, and the
 * tests look at journal entries or at strings a routine appended.
 */
#include "TestComponents.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Notification.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using testing_core::Journal;
using testing_core::Recorder;

namespace {

constexpr float DT = 1.f / 60;

// Counts whole entries only, so "r.Fire" does not match a recorder with another label.
int Count(const std::string& entry) { return static_cast<int>(std::count(Journal().begin(), Journal().end(), entry)); }

class TimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_core::RegisterTestComponents();
        Journal().clear();
        go = GameObject::Create("X");
        rec = go->AddComponent<Recorder>();
    }
    Engine eng;
    GameObject* go = nullptr;
    Recorder* rec = nullptr;
};

TEST_F(TimingTest, TimedCallSurvivesDeactivationAndFollowsScaledTime) {
    rec->Invoke("Fire", 0.5f);
    go->SetActive(false);
    eng.RunFrames(29, DT);  // 0.483 s
    EXPECT_EQ(Count("r.Fire"), 0);
    EXPECT_TRUE(rec->IsInvoking("Fire"));
    // Now 31 frames have passed, about 0.517 s, so the 0.5 s delay is over while the object is
    // still inactive.
    eng.RunFrames(2, DT);
    EXPECT_EQ(Count("r.Fire"), 1);
    EXPECT_FALSE(rec->IsInvoking("Fire"));
}

TEST_F(TimingTest, TimeScaleZeroHoldsTimedCalls) {
    rec->Invoke("Fire", 0.1f);
    Time::SetTimeScale(0);
    // Two seconds of frames, twenty times the delay, yet no scaled time passes.
    eng.RunFrames(120, DT);
    EXPECT_EQ(Count("r.Fire"), 0);
    EXPECT_GT(Count("r.Update"), 100);  // per-frame calls go on
    Time::SetTimeScale(1);
    // Seven frames are about 0.117 s, just past the 0.1 s that was still to wait.
    eng.RunFrames(7, DT);
    EXPECT_EQ(Count("r.Fire"), 1);
}

TEST_F(TimingTest, TimedCallDiesWithItsComponentAndCanBeCancelled) {
    rec->Invoke("Fire", 0.1f);
    rec->CancelInvoke("Fire");
    EXPECT_FALSE(rec->IsInvoking("Fire"));
    // Scheduled again so that there is a pending call for the destruction to drop.
    rec->Invoke("Fire", 0.1f);
    Object::Destroy(rec);
    eng.RunFrames(20, DT);
    EXPECT_EQ(Count("r.Fire"), 0);
}

TEST_F(TimingTest, UnknownOperationNameIsRefusedWithAnError) {
    ScopedMemoryLog log;
    rec->Invoke("NoSuchThing", 0.f);
    EXPECT_FALSE(rec->IsInvoking());
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_EQ(log->Entries()[0].level, LogLevel::Error);
}

// The list is held by reference across the waits, so it must live until the routine has resumed
// for the last time.
Routine Steps(std::vector<std::string>& out) {
    out.push_back("begin");
    co_await NextFrame{};
    out.push_back("frame");
    co_await WaitForSeconds{0.5f};
    out.push_back("seconds");
    co_await WaitForEndOfFrame{};
    out.push_back("end");
}

TEST_F(TimingTest, RoutineWaitsFramesSecondsAndEndOfFrame) {
    std::vector<std::string> out;
    rec->StartCoroutine(Steps(out));
    EXPECT_EQ(out, std::vector<std::string>{"begin"});  // runs at once to its first wait
    eng.RunFrame(DT);
    EXPECT_EQ(out.size(), 2u);
    // The 0.5 s wait began in the frame before. 29 frames make only 0.483 s of it; the next two
    // pass 0.5 s and also reach the end-of-frame wait.
    eng.RunFrames(29, DT);
    EXPECT_EQ(out.size(), 2u);
    eng.RunFrames(2, DT);
    EXPECT_EQ(out.back(), "end");
}

TEST_F(TimingTest, RoutineStopsOnDeactivationButNotOnDisable) {
    std::vector<std::string> out;
    rec->StartCoroutine(Steps(out));
    rec->SetEnabled(false);
    eng.RunFrame(DT);
    EXPECT_EQ(out.size(), 2u);  // disabling does not stop it
    go->SetActive(false);
    // Activated again before any frame runs, so a lack of progress can only mean that the routine
    // was stopped, not that it is paused.
    go->SetActive(true);
    eng.RunFrames(60, DT);
    EXPECT_EQ(out.size(), 2u);  // deactivation did
}

Routine Inner(std::vector<std::string>& out) {
    co_await WaitForSeconds{0.2f};
    out.push_back("inner");
}
// Continues only after the awaited routine has ended, so "inner" must come first.
Routine Outer(std::vector<std::string>& out) {
    co_await Inner(out);
    out.push_back("outer");
}

TEST_F(TimingTest, RoutineWaitsForAnotherRoutine) {
    std::vector<std::string> out;
    rec->StartCoroutine(Outer(out));
    eng.RunFrames(30, DT);
    EXPECT_EQ(out, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(TimingTest, PhysicsStepsFollowScaledTime) {
    struct Stepper : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* s = go->AddComponent<Stepper>();
    eng.RunFrames(60, DT);
    EXPECT_NEAR(s->steps, 50, 1);  // 1 s at 0.02 s
    // One second of frames at half scale is 0.5 s of scaled time, which is 25 steps of 0.02 s. The
    // tolerance of one step allows for where the last step falls.
    Time::SetTimeScale(0.5f);
    s->steps = 0;
    eng.RunFrames(60, DT);
    EXPECT_NEAR(s->steps, 25, 1);
}

TEST(NotificationTest, RemovalDuringARaiseIsSafeAndOrderIsKept) {
    Notification<int> n;
    std::vector<std::string> calls;
    // Declared before the handler so that the handler can capture it; Add fills it in before the
    // first Raise reads it.
    NotificationHandle second = 0;
    n.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    second = n.Add([&](int) {
        calls.push_back("b");
        n.Remove(second);
    });
    n.Add([&](int) { calls.push_back("c"); });
    n.Raise(1);
    n.Raise(2);
    // The second handler removes itself during the first raise. The third still runs in that same
    // raise, and the second raise skips only the removed one.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b", "c", "a2", "c"}));
}

TEST(NotificationTest, MemberHandlersAreRemovedByTheSameMethodAndEmptyRaiseDoesNothing) {
    struct Listener {
        int hits = 0;
        void OnHit() { ++hits; }
    } l;
    Notification<> n;
    n.Raise();
    n.Add(&l, &Listener::OnHit);
    n.Raise();
    // The object and method together identify the handler, so no handle has to be kept.
    n.Remove(&l, &Listener::OnHit);
    n.Raise();
    EXPECT_EQ(l.hits, 1);
    EXPECT_TRUE(n.Empty());
}

}  // namespace
