/*
 * Exercises the scene loaders together with the loading view: the background loader, the blocking
 * one and the one that needs no view. The fixture builds a hidden view with two recording
 * indicators, and a composition root hands that view to the loader under test. StartLoad then
 * shows the view and either begins loading or, in waiting mode, freezes time until LoadNextLevel
 * is called. Results are read from the recorded progress values, the start and finish lines in the
 * log, the time scale and the scenes present after a few frames.
 */
#include "FrameTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/SceneFileBuilder.h"
#include "frame/FrameComponents.h"
#include "frame/loader/ControllerAsyncLoader.h"
#include "frame/loader/ControllerLoader.h"
#include "frame/loader/DummyLoader.h"
#include "frame/loader/LoaderView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace frame_test;
using Framework::Controllers::Loader::ControllerAsyncLoader;
using Framework::Controllers::Loader::ControllerLoader;
using Framework::Controllers::Loader::DummyLoader;
using Framework::Controllers::Loader::ISceneLoader;
using Framework::Views::LoaderView;

namespace {

// These two must match the loaders' log messages exactly, because LoaderLines compares whole
// strings.
const char* STARTED = "Загрузка началась";
const char* FINISHED = "Загрузка завершилась";

// Reports a chosen background progress instead of the engine's.
class SteeredAsyncLoader : public ControllerAsyncLoader {
public:
    // A negative value means not steered, so the engine's own progress is used; 0 is a valid
    // steered value.
    float steeredProgress = -1;

protected:
    float LoadProgress() const override {
        return steeredProgress >= 0 ? steeredProgress : ControllerAsyncLoader::LoadProgress();
    }
};

// Keeps only the start and finish lines, in logged order, so that other messages do not disturb
// the comparisons.
std::vector<std::string> LoaderLines(const MemoryLogSink& sink) {
    std::vector<std::string> out;
    for (auto& e : sink.Entries())
        if (e.message == STARTED || e.message == FINISHED) out.push_back(e.message);
    return out;
}

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Framework::RegisterFrameComponents();
        eng.SetAssetDir(FixtureDir());
        GameObject* viewObject = GameObject::Create("LoadingScreen");
        view = viewObject->AddComponent<LoaderView>();
        indicator = viewObject->AddComponent<RecordingIndicator>();
        second = viewObject->AddComponent<RecordingIndicator>();
        view->loadingIndicators = {indicator, second};
        // The view starts hidden, so a test that finds it active knows that the loader showed it.
        viewObject->SetActive(false);
    }
    // A loader of type L made by a root that binds the loading view, as the preloader does.
    template <typename L>
    L* MakeLoader() {
        // The view is bound in an earlier phase than the loader, so it is available when the
        // container fills the loader in.
        TestContext* root = MakeContext([this](TestContext& c) {
            c.view = [this](di::Container& b) { (void)b.Bind<LoaderView>().ToInstance(view); };
            c.controllers = [](di::Container& b) { (void)b.Bind<ISceneLoader>().ToNewSceneObject<L>(); };
        });
        // The loader is bound by interface; the cast gives null if it is not an L.
        auto* loader = dynamic_cast<L*>(root->MainContainer()->Resolve<ISceneLoader>());
        // Uses the current engine and not eng, because one test runs this against a local engine
        // of its own.
        Engine::Current().RunFrame(1.f / 60);  // starts
        return loader;
    }
    Engine eng{SceneFiles()};
    LoaderView* view = nullptr;
    RecordingIndicator* indicator = nullptr;
    RecordingIndicator* second = nullptr;
};

TEST_F(LoaderTest, TheLoadingViewShowsHidesAndSetsEveryIndicatorInOrder) {
    view->Load();
    EXPECT_TRUE(view->gameObject()->ActiveSelf());
    view->SetLoadingProgress(0.25f);
    // Comparing the whole list also shows that each indicator was set exactly once.
    EXPECT_EQ(indicator->values, std::vector<float>{0.25f});
    EXPECT_EQ(second->values, std::vector<float>{0.25f});
    view->Unload();
    EXPECT_FALSE(view->gameObject()->ActiveSelf());

    // A view without indicators has nothing to update and must accept progress all the same.
    auto* bare = GameObject::Create("Bare")->AddComponent<LoaderView>();
    EXPECT_NO_FATAL_FAILURE(bare->SetLoadingProgress(0.5f));
}

TEST_F(LoaderTest, TheAsyncLoaderScalesTheBackgroundProgressSoThatLoadedShowsFull) {
    struct Case {
        float background, shown;
    };
    // Background progress counts as loaded at 0.9, so it is divided by that: 0.45 / 0.9 = 0.5.
    // 0.95 would give about 1.06 and is held at 1.
    for (Case tc : {Case{0.f, 0.f}, Case{0.45f, 0.5f}, Case{0.9f, 1.f}, Case{0.95f, 1.f}}) {
        SCOPED_TRACE(tc.background);
        Engine local{SceneFiles()};
        // Builds the view and its indicators anew for the local engine, which replaces the
        // pointers from the previous case.
        SetUp();
        auto* loader = MakeLoader<SteeredAsyncLoader>();
        ASSERT_EQ(loader->LoadingView(), view);
        loader->steeredProgress = tc.background;
        loader->StartLoad("Second", LoadSceneMode::Additive);
        // No frame has run since StartLoad, so the first progress is already shown within the
        // call. The check also guards back(), which is undefined on an empty list.
        ASSERT_FALSE(indicator->values.empty());
        EXPECT_FLOAT_EQ(indicator->values.back(), tc.shown);
    }
}

TEST_F(LoaderTest, TheAsyncLoaderShowsTheViewLoadsInTheBackgroundAndHidesTheViewAtTheEnd) {
    auto* loader = MakeLoader<ControllerAsyncLoader>();
    ScopedMemoryLog log;
    loader->StartLoad("Second", LoadSceneMode::Additive);
    EXPECT_TRUE(view->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);  // frozen only until the load begins
    eng.RunFrames(3);
    EXPECT_NE(SceneManager::GetSceneByName("Second"), nullptr);
    // Exactly two reports: one at the start and one when the scene is ready, before the view is
    // hidden.
    EXPECT_EQ(indicator->values, (std::vector<float>{0.f, 1.f}));  // nothing, then loaded and waiting
    EXPECT_EQ(LoaderLines(*log), (std::vector<std::string>{STARTED, FINISHED}));
    EXPECT_FALSE(view->gameObject()->ActiveSelf());
}

TEST_F(LoaderTest, InWaitingModeStartLoadOnlyShowsTheViewAndFreezesTime) {
    auto* loader = MakeLoader<ControllerAsyncLoader>();
    // Has to be set before StartLoad, which then stops after showing the view and freezing time.
    loader->waitingToStartLoading = true;
    ScopedMemoryLog log;
    loader->StartLoad("Second", LoadSceneMode::Additive);
    // Several frames pass to show that the loader does not go on by itself.
    eng.RunFrames(5);
    EXPECT_TRUE(view->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.f);
    EXPECT_EQ(SceneManager::GetSceneByName("Second"), nullptr);
    EXPECT_TRUE(LoaderLines(*log).empty());
    EXPECT_EQ(loader->NameOfTheLoadedScene(), "Second");

    // Continues with the scene name remembered from StartLoad and brings the time scale back to 1.
    loader->LoadNextLevel();
    eng.RunFrames(3);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
    EXPECT_NE(SceneManager::GetSceneByName("Second"), nullptr);
    EXPECT_EQ(LoaderLines(*log), (std::vector<std::string>{STARTED, FINISHED}));
}

TEST_F(LoaderTest, AFailedBackgroundLoadIsReportedAsAnErrorNotAsFinished) {
    auto* loader = MakeLoader<ControllerAsyncLoader>();
    ScopedMemoryLog log;
    loader->StartLoad("Missing", LoadSceneMode::Additive);
    eng.RunFrames(3);
    // The start line is logged, but the finish line must not follow a load that failed.
    EXPECT_EQ(LoaderLines(*log), std::vector<std::string>{STARTED});
    bool named = false;
    for (auto& e : log->Entries())
        named |= e.level == LogLevel::Error && e.message.find("\"Missing\" was not loaded") != std::string::npos;
    EXPECT_TRUE(named);
    // The view is hidden after a failure too, so the player is not left on the loading screen.
    EXPECT_FALSE(view->gameObject()->ActiveSelf());
}

TEST_F(LoaderTest, InSingleModeTheLoaderGoesWithItsScene) {
    auto* loader = MakeLoader<ControllerAsyncLoader>();
    // The loader is destroyed along with its scene, so a weak reference is used to ask about it
    // afterwards instead of the raw pointer.
    WeakRef<Component> ref(loader);
    ScopedMemoryLog log;
    loader->StartLoad("Second", LoadSceneMode::Single);
    eng.RunFrames(3);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Second");
    EXPECT_FALSE(ref);
    // The loader is gone before it could log the finish, so only the start line appears.
    EXPECT_EQ(LoaderLines(*log), std::vector<std::string>{STARTED});
}

TEST_F(LoaderTest, TheBlockingLoaderInjectsItselfAndLoadsAtOnce) {
    MakeContext([this](TestContext& c) {
        c.view = [this](di::Container& b) { (void)b.Bind<LoaderView>().ToInstance(view); };
    });
    // Made by hand and not by the container, so the view can only arrive through the loader's own
    // injection, which has happened once the next frame has run.
    auto* loader = GameObject::Create("Loader")->AddComponent<ControllerLoader>();
    eng.RunFrame(1.f / 60);
    ASSERT_EQ(loader->LoadingView(), view);
    ScopedMemoryLog log;
    loader->StartLoad("Second", LoadSceneMode::Additive);
    // Both lines are there before any frame has run, which is what sets this loader apart from the
    // background one.
    EXPECT_EQ(LoaderLines(*log), (std::vector<std::string>{STARTED, FINISHED}));
    EXPECT_FALSE(view->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
    // The scene itself is looked up only after the next frame, although the loader has already
    // reported the end.
    eng.RunFrame(1.f / 60);
    EXPECT_NE(SceneManager::GetSceneByName("Second"), nullptr);

    loader->Dispose();
    EXPECT_EQ(loader->LoadingView(), nullptr);
}

TEST_F(LoaderTest, TheBlockingLoaderWaitsForLoadNextLevelWhenAsked) {
    MakeContext([this](TestContext& c) {
        c.view = [this](di::Container& b) { (void)b.Bind<LoaderView>().ToInstance(view); };
    });
    auto* loader = GameObject::Create("Loader")->AddComponent<ControllerLoader>();
    eng.RunFrame(1.f / 60);
    // Waiting mode behaves here as in the background loader: view shown, time at 0 and no scene
    // until LoadNextLevel.
    loader->waitingToStartLoading = true;
    loader->StartLoad("Second", LoadSceneMode::Additive);
    eng.RunFrames(2);
    EXPECT_TRUE(view->gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.f);
    EXPECT_EQ(SceneManager::GetSceneByName("Second"), nullptr);
    loader->LoadNextLevel();
    eng.RunFrame(1.f / 60);
    EXPECT_NE(SceneManager::GetSceneByName("Second"), nullptr);
}

TEST_F(LoaderTest, TheDummyLoaderLoadsWithoutAView) {
    // No root is made here, so this loader has to work with nothing injected.
    auto* loader = GameObject::Create("Loader")->AddComponent<DummyLoader>();
    ScopedMemoryLog log;
    loader->StartLoad("Second", LoadSceneMode::Additive);
    EXPECT_EQ(LoaderLines(*log), (std::vector<std::string>{STARTED, FINISHED}));
    // The fixture's view exists but stays hidden, since this loader knows nothing of it.
    EXPECT_FALSE(view->gameObject()->ActiveSelf());
    eng.RunFrame(1.f / 60);
    EXPECT_NE(SceneManager::GetSceneByName("Second"), nullptr);
}

}  // namespace
