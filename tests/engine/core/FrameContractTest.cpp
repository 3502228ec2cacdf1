// The frame order and the timing contract as a game sees them: one journal of a whole frame, the
// order of per-frame calls, timed calls and waits under a changed time scale, and the physics cap.
#include "TestComponents.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneFileBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// This global outlives each test, so entries pile up across tests in one process until someone
// clears it. FrameContractTest clears it in SetUp, and the EngineSystemsTest cases that read it
// clear it right before the frame they look at.
std::vector<std::string> journal;

// Its entries carry no object name, so in the journal they mark the engine's own stages between
// the "name.call" entries of the components.
struct JournalSystem : IEngineSystem {
    FramePhase Phase() const override { return FramePhase::Rendering; }
    void PollInput() override { journal.push_back("input"); }
    void PhysicsStep(float) override { journal.push_back("simulation step"); }
    void UpdateTweens() override { journal.push_back("tweens"); }
    void LateFrame() override { journal.push_back("late systems"); }
    void Render() override { journal.push_back("render"); }
};

// The name is read at the time of each call, so it has to be set before the first frame for the
// entries to be told apart; Make does that.
class Journaled : public Component {
public:
    std::string name = "j";
    GameObject* victim = nullptr;
    void Start() override { journal.push_back(name + ".Start"); }
    void FixedUpdate() override { journal.push_back(name + ".FixedUpdate"); }
    void Update() override {
        journal.push_back(name + ".Update");
        // The exchange empties victim before the destroy call, so the object is destroyed once and
        // later frames no longer touch a pointer that has gone stale.
        if (victim) Object::Destroy(std::exchange(victim, nullptr));
    }
    void LateUpdate() override { journal.push_back(name + ".LateUpdate"); }
    void OnDestroy() override { journal.push_back(name + ".OnDestroy"); }
    // Virtual on purpose of the timed calls: the registry holds a pointer to this member, and a
    // call through such a pointer still dispatches to an override.
    virtual void Fire() { journal.push_back(name + ".Fire"); }
};
// These two add no behaviour. They are separate types because the execution order is registered
// per type.
class EarlyJournaled : public Journaled {};
class LateJournaled : public Journaled {};
class OverridingJournaled : public Journaled {
public:
    void Fire() override { journal.push_back(name + ".Fire (most derived)"); }
};

// The coroutine keeps only the pointer while it is suspended, so the text must outlive the wait.
// The callers pass string literals, which live as long as the program.
Routine AfterFrame(const char* what) {
    co_await NextFrame{};
    journal.push_back(what);
}
Routine AfterSeconds(float seconds, const char* what) {
    co_await WaitForSeconds{seconds};
    journal.push_back(what);
}
Routine AtEndOfFrame() {
    co_await WaitForEndOfFrame{};
    journal.push_back("routine end of frame");
}

class FrameContractTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_core::RegisterTestComponents();
        auto& r = ComponentRegistry::Get();
        // Invoke looks Fire up by its text name, which works because it is registered here. The
        // derived types register no method of their own and reach it through their Base entry.
        r.Register<Journaled>("Journaled").Method("Fire", &Journaled::Fire);
        // Lower orders run first: -50 puts this type ahead of plain Journaled components, and 50
        // puts the next one behind them.
        r.Register<EarlyJournaled>("EarlyJournaled").Base<Journaled>().Order(-50);
        r.Register<LateJournaled>("LateJournaled").Base<Journaled>().Order(50);
        r.Register<OverridingJournaled>("OverridingJournaled").Base<Journaled>();
        journal.clear();
        eng.SetAssetDir(BLASTBACK_TEST_FIXTURES "/core");
    }
    // T must derive from Journaled or have a name member of its own. The returned pointer does not
    // own the component and dangles once its object has been destroyed and the frame has ended.
    template <typename T>
    T* Make(const std::string& name) {
        auto* c = GameObject::Create(name)->AddComponent<T>();
        c->name = name;
        return c;
    }
    Engine eng{SceneFiles()};
};

// The first frame gets old past its Start. The second one has something due in each stage, so a
// single journal shows the whole order.
TEST_F(FrameContractTest, OneFrameRunsEveryStageInTheDocumentedOrder) {
    JournalSystem system;
    eng.AddSystem(&system);
    Journaled* old = Make<Journaled>("old");
    eng.RunFrame(Time::FixedDeltaTime());  // old has started
    journal.clear();

    // Everything below falls due in the next frame, which is one physics step long.
    Journaled* fresh = Make<Journaled>("fresh");
    // The destruction is requested from inside old's Update, in the middle of the frame, and so
    // shows that fresh lives on until the frame is over.
    old->victim = fresh->gameObject();
    // 0.001 s is well below one physics step, so this call and the scaled wait below both fall due
    // within the next frame.
    old->Invoke("Fire", 0.001f);
    old->StartCoroutine(AfterFrame("routine after a frame"));
    old->StartCoroutine(AfterSeconds(0.001f, "routine after a scaled wait"));
    old->StartCoroutine(AtEndOfFrame());
    eng.sceneLoaded.Add([](Scene*, LoadSceneMode) { journal.push_back("scene load"); });
    SceneManager::LoadScene("Second", LoadSceneMode::Additive);
    // Whatever the preparation wrote is dropped. The scene load is still to come: LoadScene only
    // asks for it, and the entry appears after the input stage of the next frame.
    journal.clear();

    eng.RunFrame(Time::FixedDeltaTime());
    // The whole list is compared, so an extra, missing or repeated entry fails too. fresh has no
    // FixedUpdate because the physics stage comes before its Start. It still gets Update and
    // LateUpdate although old's Update has already destroyed it, and its OnDestroy comes last,
    // even after the routine waiting for the end of the frame.
    const std::vector<std::string> expected = {
        "input",           "scene load",
        "old.FixedUpdate", "simulation step",
        "fresh.Start",     "old.Update",
        "fresh.Update",    "routine after a frame",
        "routine after a scaled wait",
        "old.Fire",        "tweens",
        "old.LateUpdate",  "fresh.LateUpdate",
        "late systems",    "render",
        "routine end of frame",
        "fresh.OnDestroy",
    };
    EXPECT_EQ(journal, expected);
    // system is a local and dies before eng, which is a member of the fixture, so it is taken out
    // while both exist.
    eng.RemoveSystem(&system);
}

TEST_F(FrameContractTest, PerFrameCallsFollowExecutionOrderThenCreation) {
    // Made in an order unlike the execution order.
    Make<LateJournaled>("late");
    Make<Journaled>("plain1");
    Make<EarlyJournaled>("early");
    Make<Journaled>("plain2");
    // This frame starts the components. Only the next one is checked, since a component that has
    // not started yet gets no FixedUpdate.
    eng.RunFrame(Time::FixedDeltaTime());
    journal.clear();
    eng.RunFrame(Time::FixedDeltaTime());
    struct Case {
        const char* call;
    } cases[] = {{"FixedUpdate"}, {"Update"}, {"LateUpdate"}};
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        // The dot in the searched ending matters: ".Update" does not match "late.LateUpdate" or
        // "late.FixedUpdate", while a bare "Update" would match all three calls. The text before
        // the dot is the component's name.
        for (const std::string& e : journal)
            if (e.ends_with(std::string(".") + c.call)) seen.push_back(e.substr(0, e.find('.')));
        EXPECT_EQ(seen, (std::vector<std::string>{"early", "plain1", "plain2", "late"})) << c.call;
    }
}

TEST_F(FrameContractTest, TimedCallRunsTheMostDerivedOverride) {
    OverridingJournaled* c = Make<OverridingJournaled>("o");
    c->Invoke("Fire", 0.f);
    eng.RunFrame(1.f / 60);
    // A delay of 0 does not run the call on the spot: it waits for the timed-call stage of the
    // frame, after Update and before LateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"o.Start", "o.Update", "o.Fire (most derived)", "o.LateUpdate"}));
}

TEST_F(FrameContractTest, TimedCallsSurviveADisabledComponent) {
    Journaled* c = Make<Journaled>("d");
    c->InvokeRepeating("Fire", 0.1f, 0.1f);
    c->SetEnabled(false);
    // Calls are due at 0.1, 0.2, 0.3, 0.4 and 0.5 s, which makes five; the sixth would come at 0.6
    // s. Stopping half an interval after the fifth keeps rounding of the summed frame times from
    // changing the count.
    eng.RunFrames(33, 1.f / 60);  // 0.55 s
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "d.Fire"), 5);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "d.Update"), 0);
    EXPECT_TRUE(c->IsInvoking("Fire"));
}

TEST_F(FrameContractTest, ScaledWaitsAndTimedCallsFollowAChangedTimeScale) {
    constexpr float DT = 1.f / 60;
    struct Case {
        float scale;
        int frames;  // frames of DT until one scaled second has passed
    } cases[] = {{0.5f, 120}, {2.f, 30}, {4.f, 15}};
    for (const Case& c : cases) {
        journal.clear();
        Journaled* j = Make<Journaled>("t");
        Time::SetTimeScale(c.scale);
        // The delay is a hair under one second so that rounding in the summed frame times cannot
        // push it into the frame after the expected one.
        j->Invoke("Fire", 1.f - 1e-4f);
        j->StartCoroutine(AfterSeconds(1.f - 1e-4f, "waited"));
        // At scale 4 a frame adds 4/60 s of game time: 14 frames give 0.933 s, too early for the
        // 0.9999 s delay, and the 15th gives 1.0 s. At scale 0.5 the last frame before is the
        // 119th, at 0.992 s.
        eng.RunFrames(c.frames - 1, DT);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "t.Fire"), 0) << c.scale;
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "waited"), 0) << c.scale;
        eng.RunFrame(DT);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "t.Fire"), 1) << c.scale;
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "waited"), 1) << c.scale;
        Object::Destroy(j->gameObject());
        // Destruction waits for the end of a frame, so this extra frame removes the object before
        // the next case makes its own "t".
        eng.RunFrame(DT);
    }
    // A change in the middle of a wait counts from then on: 0.5 s at 1, then 0.5 s at 2 (15 frames).
    journal.clear();
    Journaled* j = Make<Journaled>("m");
    Time::SetTimeScale(1.f);
    j->Invoke("Fire", 1.f - 1e-4f);
    eng.RunFrames(30, DT);
    Time::SetTimeScale(2.f);
    // 30 frames at scale 1 give 0.5 s and 14 at scale 2 add 0.467 s, so 0.967 s have passed and
    // the call is still pending. One more frame reaches 1.0 s.
    eng.RunFrames(14, DT);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "m.Fire"), 0);
    eng.RunFrame(DT);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "m.Fire"), 1);
}

TEST_F(FrameContractTest, ALongFrameAdvancesGameTimeOnlyByWhatPhysicsSimulated) {
    struct Stepper : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* s = GameObject::Create("S")->AddComponent<Stepper>();
    // Lets the component start, so that from here on steps counts each physics step. This frame is
    // also the 1/50 s at the head of the real-time sum at the end.
    eng.RunFrame(Time::FixedDeltaTime());
    struct Case {
        float frame;
        // With a step of 1/50 s the first three cases ask for 50, 60 and 125 steps and run into
        // the cap of 20. The last asks for 12.5 and stays below it, which leaves a part of a step
        // over.
        float scale;
    } cases[] = {{1.f, 1.f}, {0.3f, 4.f}, {5.f, 0.5f}, {0.25f, 1.f}};
    for (const Case& c : cases) {
        Time::SetTimeScale(c.scale);
        const double before = Time::GameTime();
        const int stepsBefore = s->steps;
        eng.RunFrame(c.frame);
        // Game time is measured against the steps that really ran, not against the frame length
        // passed in; a capped frame drops the rest of its time.
        const double simulated = (s->steps - stepsBefore) * static_cast<double>(Time::FixedDeltaTime());
        const double advanced = Time::GameTime() - before;
        EXPECT_LE(s->steps - stepsBefore, 20) << c.frame;
        // What was not simulated yet is less than one step and is simulated next frame.
        EXPECT_GE(advanced + 1e-6, simulated - Time::FixedDeltaTime()) << c.frame;
        EXPECT_LT(advanced, simulated + Time::FixedDeltaTime()) << c.frame;
        EXPECT_NEAR(Time::DeltaTime(), advanced, 1e-6) << c.frame;
    }
    // Over many long frames game time and physics time stay together.
    Time::SetTimeScale(1.f);
    const double start = Time::GameTime();
    const int stepsStart = s->steps;
    eng.RunFrames(50, 1.f);
    // The allowed gap is one step for all 50 frames together, so even a small drift per frame
    // would add up and fail here.
    EXPECT_NEAR(Time::GameTime() - start, (s->steps - stepsStart) * Time::FixedDeltaTime(), Time::FixedDeltaTime());
    // The sum takes the frame lengths as passed in: the 0.3 s frame counts as 0.3 although it ran
    // at scale 4.
    EXPECT_NEAR(Time::RealTime(), 1.f / 50 + 1.f + 0.3f + 5.f + 0.25f + 50.f, 1e-3);  // real time is not capped
}

}  // namespace

namespace {

// Notes every call it gets as "<name>.<call>".
struct PhaseSystem : IEngineSystem {
    PhaseSystem(std::string name, FramePhase phase) : name(std::move(name)), phase(phase) {}
    FramePhase Phase() const override { return phase; }
    void PollInput() override { journal.push_back(name + ".PollInput"); }
    void PhysicsStep(float) override { journal.push_back(name + ".PhysicsStep"); }
    void UpdateTweens() override { journal.push_back(name + ".UpdateTweens"); }
    void LateFrame() override { journal.push_back(name + ".LateFrame"); }
    void Render() override { journal.push_back(name + ".Render"); }
    std::string name;
    FramePhase phase;
};

TEST(EngineSystemsTest, SystemsRunInTheOrderOfTheirPhasesWhateverTheOrderTheyWereAdded) {
    Engine eng{SceneFiles()};
    PhaseSystem render("render", FramePhase::Rendering), late("audio", FramePhase::LateFrame),
        tweens("tweens", FramePhase::Tweens), ui("ui", FramePhase::UiEvents), input("input", FramePhase::InputEvents),
        physics("physics", FramePhase::PhysicsSteps), input2("input2", FramePhase::InputEvents);
    // input2 is added before input, the reverse of their declaration, so the expected order of
    // these two can only come from the order of adding.
    for (PhaseSystem* s : {&render, &late, &ui, &tweens, &input2, &physics, &input}) eng.AddSystem(s);
    journal.clear();
    eng.RunFrame(Time::FixedDeltaTime());
    // Within a call, by phase; systems of one phase in the order they were added.
    const std::vector<std::string> pollOrder = {"input2.PollInput",  "input.PollInput", "ui.PollInput",
                                                "physics.PollInput", "tweens.PollInput", "audio.PollInput",
                                                "render.PollInput"};
    std::vector<std::string> polls;
    for (const std::string& e : journal)
        if (e.ends_with(".PollInput")) polls.push_back(e);
    EXPECT_EQ(polls, pollOrder);
    // One entry from each kind of call, in the order the frame makes them. The frame is one
    // physics step long, so PhysicsStep is among them.
    const std::vector<std::string> firsts = {"input2.PollInput", "physics.PhysicsStep", "tweens.UpdateTweens",
                                             "audio.LateFrame", "render.Render"};
    size_t at = 0;
    for (const std::string& f : firsts) {
        // The search goes on from the previous match, so an entry that came too early is not found
        // and the test stops there.
        auto it = std::find(journal.begin() + at, journal.end(), f);
        ASSERT_NE(it, journal.end()) << f;
        at = static_cast<size_t>(it - journal.begin());
    }
}

TEST(EngineSystemsTest, ASystemLeavesTheEngineItWasAddedToEvenWhenAnotherIsCurrent) {
    auto first = std::make_unique<Engine>();
    auto leaving = std::make_unique<PhaseSystem>("leaving", FramePhase::Tweens);
    first->AddSystem(leaving.get());
    {
        Engine second;  // now the current engine
        PhaseSystem staying("staying", FramePhase::Tweens);
        second.AddSystem(&staying);
        // Destroying the system has to take it off the list of first, the engine it was added to,
        // although second is the current one.
        leaving.reset();
        EXPECT_EQ(second.FindSystem<PhaseSystem>(), &staying);
        EXPECT_EQ(first->FindSystem<PhaseSystem>(), nullptr);
        journal.clear();
        second.RunFrame(1.f / 60);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "staying.UpdateTweens"), 1);
    }
    journal.clear();
    first->RunFrame(1.f / 60);  // would call the freed system if it were still listed
    EXPECT_TRUE(journal.empty());
}

TEST(EngineSystemsTest, ASystemMovesBetweenEnginesAndOutlivesTheOneItWasIn) {
    // Declared before both engines, so it is destroyed after them.
    PhaseSystem system("s", FramePhase::Tweens);
    auto first = std::make_unique<Engine>();
    first->AddSystem(&system);
    Engine second;
    // Adding it to another engine also takes it out of the first; no RemoveSystem is needed in
    // between.
    second.AddSystem(&system);
    EXPECT_EQ(system.AddedTo(), &second);
    EXPECT_EQ(first->FindSystem<PhaseSystem>(), nullptr);
    EXPECT_EQ(FindSystem<PhaseSystem>(), &system);  // the current engine's
    second.RemoveSystem(&system);
    first->AddSystem(&system);
    first.reset();
    EXPECT_EQ(system.AddedTo(), nullptr);  // its engine went first; destroying it is safe
    EXPECT_EQ(Engine::CurrentOrNull(), &second);  // an engine ending out of turn leaves the current one
}

}  // namespace

namespace {

TEST(SceneRootsTest, RootsKeepTheirOrderThroughRemovalReparentingAndManyObjects) {
    Engine eng{SceneFiles()};
    Scene* scene = eng.ActiveScene();
    std::vector<GameObject*> made;
    for (int i = 0; i < 6; ++i) made.push_back(GameObject::Create("o" + std::to_string(i)));
    Object::Destroy(made[1]);
    Object::Destroy(made[3]);
    eng.RunFrame(1.f / 60);
    made[2]->transform()->SetParent(made[4]->transform());
    EXPECT_EQ(scene->RootObjects(), (std::vector<GameObject*>{made[0], made[4], made[5]}));
    made[2]->transform()->SetParent(nullptr);
    made[2]->transform()->SetParent(nullptr);  // already a root: listed once
    // An object that becomes a root again goes to the end of the roots, so o2 now follows o5.
    // AllObjects keeps creation order whatever the parents are.
    EXPECT_EQ(scene->RootObjects(), (std::vector<GameObject*>{made[0], made[4], made[5], made[2]}));
    EXPECT_EQ(scene->AllObjects(), (std::vector<GameObject*>{made[0], made[2], made[4], made[5]}));

    // Many objects come and go; the survivors keep their order and their per-frame calls.
    struct Counter : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    std::vector<Counter*> counters;
    for (int i = 0; i < 2000; ++i) counters.push_back(GameObject::Create("c")->AddComponent<Counter>());
    // Every even index goes before its first frame. Those entries of counters dangle once the
    // frames have run, so the checks below read odd indexes only.
    for (int i = 0; i < 2000; i += 2) Object::Destroy(counters[i]->gameObject());
    eng.RunFrames(2, 1.f / 60);
    const auto& roots = scene->RootObjects();
    ASSERT_EQ(roots.size(), 4u + 1000u);
    for (int i = 1; i < 2000; i += 2) {
        // The four older roots come first, then the survivors: index 1 is at 4 + 0, index 3 at 4 +
        // 1, and index 1999 at 4 + 999, the last of the 1004.
        EXPECT_EQ(roots[4 + i / 2], counters[i]->gameObject());
        EXPECT_EQ(counters[i]->updates, 2) << i;  // updated in both frames (it starts in the first)
    }
}

}  // namespace
