/*
 * Verifies how UpdateManager hands out its four kinds of tick: who is listed, in what order
 * listeners run, what happens when the list changes during a pass, and when the engine triggers
 * each pass. Listeners write a line into one shared journal whenever they are called, and the
 * tests compare that journal with the expected sequence. Some tests call the passes by hand, while
 * others run engine frames to check timing. The journal has to be cleared between passes that are
 * compared separately.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "frame/FrameComponents.h"
#include "frame/tick/UpdateManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using Framework::Managers::UpdateManager;
namespace fi = Framework::Interfaces;

namespace {

// Shared by all listeners in this file, so the order of entries is the order of calls across
// objects. SetUp empties it, which keeps one test's entries out of the next.
std::vector<std::string> journal;

// Implements every tick interface; an optional action runs on Tick.
class AllTicks : public fi::ITick, public fi::ITickFixed, public fi::ITickLate, public fi::ITickSec {
public:
    explicit AllTicks(std::string name = "x") : name(std::move(name)) {}
    std::string name;
    std::function<void()> onTick;
    void Tick() override {
        journal.push_back(name + ".Tick");
        // Runs after the entry is written, so a listener that removes itself still appears in the
        // journal for that pass.
        if (onTick) onTick();
    }
    void TickFixed() override { journal.push_back(name + ".TickFixed"); }
    void TickLate() override { journal.push_back(name + ".TickLate"); }
    void TickSec() override { journal.push_back(name + ".TickSec"); }
};

// Implements two of the four interfaces, to show that a listener is put only on the lists it has
// an interface for.
class FrameAndSecond : public fi::ITick, public fi::ITickSec {
public:
    void Tick() override { journal.push_back("Tick"); }
    void TickSec() override { journal.push_back("TickSec"); }
};

class NoTicks {
public:
    // The virtual destructor makes the class polymorphic, so its type can be queried at run time
    // even though it has no tick interface.
    virtual ~NoTicks() = default;
};

// Counts the engine's own physics steps, as an independent reference for the number of TickFixed
// calls.
class PhysicsProbe : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

long CountOf(const std::string& entry) { return std::count(journal.begin(), journal.end(), entry); }

class UpdateManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Framework::RegisterFrameComponents();
        journal.clear();
        manager = GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
    }
    Engine eng;
    UpdateManager* manager = nullptr;
};

TEST_F(UpdateManagerTest, AddToListsAnObjectOncePerInterfaceItImplementsAndRemoveFromTakesTheFirst) {
    AllTicks all;
    FrameAndSecond two;
    NoTicks none;
    manager->AddTo(&all);
    manager->AddTo(&all);
    manager->AddTo(&two);
    manager->AddTo(&none);
    // Adding the same object twice lists it twice: 2 entries for it plus 1 for the other listener
    // make 3. The fixed and late lists hold only the 2.
    EXPECT_EQ(manager->TickCount(), 3u);
    EXPECT_EQ(manager->TickFixedCount(), 2u);
    EXPECT_EQ(manager->TickLateCount(), 2u);
    EXPECT_EQ(manager->TickSecCount(), 3u);
    manager->Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"x.Tick", "x.Tick", "Tick"}));

    // Removes one of the two registrations from each list, so the object still ticks once per
    // pass. Removing an object that was never listed has no effect.
    manager->RemoveFrom(&all);
    manager->RemoveFrom(&none);
    EXPECT_EQ(manager->TickCount(), 2u);
    EXPECT_EQ(manager->TickSecCount(), 2u);
    journal.clear();
    manager->TickSec();
    EXPECT_EQ(journal, (std::vector<std::string>{"x.TickSec", "TickSec"}));
}

TEST_F(UpdateManagerTest, PassesWithoutListenersDoNothing) {
    manager->Tick();
    manager->TickFixed();
    manager->TickLate();
    manager->TickSec();
    // 70 frames are more than a second, so the per-second pass also comes due with an empty list.
    eng.RunFrames(70);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(manager->IsStopped());
}

struct PassCase {
    const char* name;
    // What listener a does during its Tick, given the listeners a, b, c and a spare d.
    std::function<void(UpdateManager&, AllTicks& a, AllTicks& b, AllTicks& c, AllTicks& d)> actionOfA;
    std::vector<std::string> firstPass;
    std::vector<std::string> secondPass;
};

TEST_F(UpdateManagerTest, ListenersChangingTheListDuringAPassFollowTheIndexRule) {
    // The pass walks the list by index and reads its live size. When a, at index 0, removes
    // itself, b slides to 0 and c to 1; the pass goes on at index 1 and so runs c but not b. An
    // entry appended during the pass is still reached.
    const PassCase cases[] = {
        {"a removes itself: b is skipped once",
         [](UpdateManager& m, AllTicks& a, AllTicks&, AllTicks&, AllTicks&) { m.RemoveFrom(&a); },
         {"a.Tick", "c.Tick"},
         {"b.Tick", "c.Tick"}},
        {"a removes c, which has not run yet",
         [](UpdateManager& m, AllTicks&, AllTicks&, AllTicks& c, AllTicks&) { m.RemoveFrom(&c); },
         {"a.Tick", "b.Tick"},
         {"a.Tick", "b.Tick"}},
        {"a adds d: d runs in the same pass",
         [](UpdateManager& m, AllTicks&, AllTicks&, AllTicks&, AllTicks& d) { m.AddTo(&d); },
         {"a.Tick", "b.Tick", "c.Tick", "d.Tick"},
         {"a.Tick", "b.Tick", "c.Tick", "d.Tick"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // A manager of its own for each case, not attached to any game object, so only the
        // explicit Tick calls drive it.
        UpdateManager local;
        AllTicks a("a"), b("b"), c("c"), d("d");
        bool once = false;
        a.onTick = [&] {
            // Limits the action to the first pass. Without this the adding case would register d
            // again in the second pass and d would run twice.
            if (once) return;
            once = true;
            tc.actionOfA(local, a, b, c, d);
        };
        local.AddTo(&a);
        local.AddTo(&b);
        local.AddTo(&c);
        journal.clear();
        local.Tick();
        EXPECT_EQ(journal, tc.firstPass);
        journal.clear();
        local.Tick();
        EXPECT_EQ(journal, tc.secondPass);
    }
}

TEST_F(UpdateManagerTest, ARemovalBehindTheCurrentIndexSkipsTheNextListener) {
    AllTicks a("a"), b("b"), c("c");
    // b sits at index 1 and removes index 0, so c moves from 2 to 1. The pass continues at index
    // 2, which is now past the end, and c misses this pass.
    b.onTick = [&] { manager->RemoveFrom(&a); };
    manager->AddTo(&a);
    manager->AddTo(&b);
    manager->AddTo(&c);
    manager->Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Tick", "b.Tick"}));
}

TEST_F(UpdateManagerTest, FrameLateAndPhysicsPassesFollowTheEngine) {
    AllTicks all;
    manager->AddTo(&all);
    auto* probe = GameObject::Create("Probe")->AddComponent<PhysicsProbe>();
    eng.RunFrames(10);
    EXPECT_EQ(CountOf("x.Tick"), 10);
    EXPECT_EQ(CountOf("x.TickLate"), 10);
    // Without at least one physics step the comparison below could pass as 0 equals 0.
    EXPECT_GT(probe->steps, 0);
    EXPECT_EQ(CountOf("x.TickFixed"), probe->steps);
    // Within a frame the per-frame pass comes before the late one.
    auto tick = std::find(journal.begin(), journal.end(), "x.Tick");
    auto late = std::find(journal.begin(), journal.end(), "x.TickLate");
    EXPECT_LT(tick, late);
}

TEST_F(UpdateManagerTest, ThePerSecondTickComesAboutOnceASecondBeforeThatFramesTick) {
    FrameAndSecond listener;
    manager->AddTo(&listener);
    std::vector<int> secondFrames;
    // 200 frames are about 3.3 s. With ticks 61 or 62 frames apart, the third falls at about frame
    // 186 at the latest and a fourth would come after the loop, hence exactly three.
    for (int frame = 1; frame <= 200; ++frame) {
        journal.clear();
        eng.RunFrame(1.f / 60);
        if (CountOf("TickSec") == 1) {
            secondFrames.push_back(frame);
            // The journal is cleared each frame, so this also fixes the order within the frame:
            // the per-second call comes first.
            EXPECT_EQ(journal, (std::vector<std::string>{"TickSec", "Tick"}));
        } else {
            EXPECT_EQ(journal, std::vector<std::string>{"Tick"});
        }
    }
    ASSERT_EQ(secondFrames.size(), 3u);
    // Not on the first frame: after a second of countdown; the resetting frame does not count down.
    EXPECT_GE(secondFrames[0], 60);
    EXPECT_LE(secondFrames[0], 62);
    for (size_t i = 1; i < secondFrames.size(); ++i) {
        // Sixty frames of countdown plus the one that resets it give at least 61; the upper bound
        // leaves room for rounding in the summed frame times.
        EXPECT_GE(secondFrames[i] - secondFrames[i - 1], 61);
        EXPECT_LE(secondFrames[i] - secondFrames[i - 1], 62);
    }
}

TEST_F(UpdateManagerTest, ATimeScaleOfZeroStopsThePerSecondTickButNotTheFrameTick) {
    FrameAndSecond listener;
    manager->AddTo(&listener);
    Time::SetTimeScale(0);
    // 300 frames would be five seconds at normal scale, enough for several per-second ticks. The
    // countdown must still stand at its full 1.
    eng.RunFrames(300);
    EXPECT_EQ(CountOf("TickSec"), 0);
    EXPECT_EQ(CountOf("Tick"), 300);
    EXPECT_FLOAT_EQ(manager->SecondsToNextTickSec(), 1.f);
}

TEST_F(UpdateManagerTest, AfterTheActiveSceneChangesNoTickReachesAnyListener) {
    AllTicks all;
    manager->AddTo(&all);
    eng.RunFrames(2);
    ASSERT_FALSE(journal.empty());
    Scene* other = SceneManager::CreateScene("Other");
    ASSERT_TRUE(SceneManager::SetActiveScene(other));
    // The change itself stops the manager at once, without waiting for a frame.
    EXPECT_TRUE(manager->IsStopped());
    journal.clear();
    eng.RunFrames(120);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager->TickCount(), 1u);  // registrations stay
    // A second change back is harmless.
    EXPECT_TRUE(SceneManager::SetActiveScene(manager->gameObject()->GetScene()));
    eng.RunFrames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(UpdateManagerTest, ADestroyedDispatcherLeavesTheSceneChangeNotification) {
    // Lets the manager start before the subscribers are counted, so its own subscription is in the
    // number that must drop by one.
    eng.RunFrame(1.f / 60);
    size_t subscribed = SceneManager::ActiveSceneChanged().Count();
    Object::Destroy(manager->gameObject());
    eng.RunFrame(1.f / 60);
    EXPECT_EQ(SceneManager::ActiveSceneChanged().Count(), subscribed - 1);
    // Changes the scene once more after the destruction, when a leftover subscription would be
    // called for an object that is gone.
    EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::CreateScene("Other")));
}

}  // namespace
