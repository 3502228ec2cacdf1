/*
 * Checks how StateManager turns scene requests into loader calls, how it tracks the current scene
 * name and how it forwards states. Most tests bind a recording FakeLoader and compare the exact
 * requests; one uses DummyLoader so that scenes really get loaded and unloaded. The loader must be
 * bound in a context before the manager is created, and a frame must run before the manager is
 * used.
 */
#include "FrameTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneFileBuilder.h"
#include "frame/FrameComponents.h"
#include "frame/loader/DummyLoader.h"
#include "frame/states/IState.h"
#include "frame/states/StateManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using namespace frame_test;
using Framework::Controllers::Loader::DummyLoader;
using Framework::Controllers::Loader::ISceneLoader;
using Framework::Managers::States::StateManager;

namespace {

using Request = std::pair<std::string, LoadSceneMode>;

class StateManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Framework::RegisterFrameComponents();
        eng.SetAssetDir(FixtureDir());
    }
    // A state manager that received `loader` when it started.
    StateManager* MakeStateManager(ISceneLoader* loader) {
        // The binding is made first because the manager picks up its loader when it starts. The
        // frame run below, after the component is added, is what lets it start.
        MakeContext([loader](TestContext& c) {
            c.controllers = [loader](di::Container& b) { (void)b.Bind<ISceneLoader>().ToInstance(loader); };
        });
        auto* states = GameObject::Create("States")->AddComponent<StateManager>();
        eng.RunFrame(1.f / 60);
        return states;
    }
    // Built with the fixture scene files, so that scenes requested by name can be loaded.
    Engine eng{SceneFiles()};
};

// One row of the table: the calls to make, then the loader requests, current name and log messages
// they must produce, each list in exact order.
struct RequestCase {
    const char* name;
    std::function<void(StateManager&)> act;
    std::vector<Request> requests;
    std::string current;
    std::vector<std::string> log;
};

TEST_F(StateManagerTest, RequestsReachTheLoaderAndMoveTheCurrentName) {
    // The current name moves to the added scene whether or not the old one is unloaded. Unloading
    // shows up only as an UNLOAD message after the ADDSCENE one, and not at all when there is no
    // current scene.
    const RequestCase cases[] = {
        {"change", [](StateManager& s) { s.ChangeScene("A"); }, {{"A", LoadSceneMode::Single}}, "A", {}},
        {"add, keeping the current",
         [](StateManager& s) {
             s.ChangeScene("A");
             s.AddScene("B", false);
         },
         {{"A", LoadSceneMode::Single}, {"B", LoadSceneMode::Additive}},
         "B",
         {"ADDSCENEB"}},
        {"add, unloading the current",
         [](StateManager& s) {
             s.ChangeScene("A");
             s.AddScene("B", true);
         },
         {{"A", LoadSceneMode::Single}, {"B", LoadSceneMode::Additive}},
         "B",
         {"ADDSCENEB", "UNLOADA"}},
        {"add with nothing current to unload", [](StateManager& s) { s.AddScene("B", true); },
         {{"B", LoadSceneMode::Additive}}, "B", {"ADDSCENEB"}},
        {"reload",
         [](StateManager& s) {
             // A reload is an additive request for the same scene followed by an unload of it, so
             // the name stays "A" while the loader sees "A" twice, first Single and then Additive.
             s.ChangeScene("A");
             s.ReloadCurrentScene();
         },
         {{"A", LoadSceneMode::Single}, {"A", LoadSceneMode::Additive}},
         "A",
         {"ADDSCENEA", "UNLOADA"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        FakeLoader loader;
        StateManager* states = MakeStateManager(&loader);
        ASSERT_EQ(states->Loader(), &loader);
        // Capturing starts after the manager is up, so startup messages stay out of the
        // comparison.
        ScopedMemoryLog log;
        tc.act(*states);
        EXPECT_EQ(loader.requests, tc.requests);
        EXPECT_EQ(states->CurrentSceneName(), tc.current);
        std::vector<std::string> expected = tc.log;
        std::vector<std::string> got;
        // rfind with position 0 matches only at the start of the message, so this keeps the two
        // kinds of scene message and ignores other log output.
        for (auto& e : log->Entries())
            if (e.message.rfind("ADDSCENE", 0) == 0 || e.message.rfind("UNLOAD", 0) == 0) got.push_back(e.message);
        EXPECT_EQ(got, expected);
    }
}

TEST_F(StateManagerTest, ReloadingBeforeAnySceneWasRequestedOnlyWarns) {
    FakeLoader loader;
    StateManager* states = MakeStateManager(&loader);
    ScopedMemoryLog log;
    states->ReloadCurrentScene();
    // Gives anything the call might have deferred a frame to surface before the requests, the log
    // and the load errors are checked.
    eng.RunFrame(1.f / 60);
    EXPECT_TRUE(loader.requests.empty());
    EXPECT_TRUE(states->CurrentSceneName().empty());
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_EQ(log->Entries()[0].level, LogLevel::Warning);
    EXPECT_TRUE(eng.LoadErrors().empty());
}

TEST_F(StateManagerTest, AddingASceneWithoutUnloadingKeepsThePreviousOneLoaded) {
    // A real loader component this time, since the test looks up the loaded scenes themselves and
    // not just the requests.
    auto* loader = GameObject::Create("Loader")->AddComponent<DummyLoader>();
    StateManager* states = MakeStateManager(loader);
    states->AddScene("Second", false);
    // The added scene is looked up only after a frame has run, so each request is followed by one.
    eng.RunFrame(1.f / 60);
    states->AddScene("Third", false);
    eng.RunFrame(1.f / 60);
    EXPECT_NE(SceneManager::GetSceneByName("Second"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("Third"), nullptr);
    EXPECT_EQ(states->CurrentSceneName(), "Third");
    EXPECT_TRUE(states->AdditionalScenesIsLoaded());

    states->AddScene("Second", true);  // unloads "Third", then adds another "Second"
    eng.RunFrame(1.f / 60);
    // Only the current scene, "Third", is dropped. The first "Second" was no longer current and is
    // not unloaded by this call.
    EXPECT_EQ(SceneManager::GetSceneByName("Third"), nullptr);
    EXPECT_EQ(states->CurrentSceneName(), "Second");
}

TEST_F(StateManagerTest, LoadStateLoadsTheState) {
    struct State : Framework::Interfaces::IState {
        int loads = 0, unloads = 0;
        void Load() override { ++loads; }
        void Unload() override { ++unloads; }
    } state;
    FakeLoader loader;
    StateManager* states = MakeStateManager(&loader);
    states->LoadState(&state);
    // A null state is accepted and changes nothing: the counters still show one load and no
    // unload.
    states->LoadState(nullptr);
    EXPECT_EQ(state.loads, 1);
    EXPECT_EQ(state.unloads, 0);
}

}  // namespace
