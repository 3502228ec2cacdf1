/*
 * Checks the composition roots: the order of the binding phases, what a refused binding leaves
 * behind, and what the real Preloader and Game scenes bind. Small cases build a root in code
 * through MakeContext, while the scene cases load the project's own files and reach the container
 * through the root object's name. The preloader is also run frame by frame to measure when it
 * hands over to the game scene, at normal, halved and frozen time scale. Component registration
 * and the build list have to be in place before a scene is loaded.
 */
#include "FrameTestSupport.h"

#include "app/Registrations.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/SceneFile.h"
#include "engine/data/SceneFileBuilder.h"
#include "engine/di/ContextRoot.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSprites.h"
#include "engine/tween/TweenSystem.h"
#include "frame/FrameComponents.h"
#include "frame/context/GameSceneContext.h"
#include "frame/context/PreloaderContext.h"
#include "frame/loader/ControllerAsyncLoader.h"
#include "frame/loader/LoaderView.h"
#include "frame/states/StateManager.h"
#include "frame/tick/UpdateManager.h"
#include "ui/UiViewComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace frame_test;
using Framework::Controllers::Loader::ControllerAsyncLoader;
using Framework::Controllers::Loader::ISceneLoader;
using Framework::Managers::UpdateManager;
using Framework::Managers::States::StateManager;
using Framework::Views::LoaderView;

namespace {

constexpr float FRAME = 1.f / 60;

class ContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // What the real scene files name: the engine's UI and camera, the frame, the value views,
        // and the game's own components that the game scene holds.
        app::RegisterAllComponents();
        // The UI's own sprites, which the window's UI system adds in the game.
        engine::UiSprites::RegisterAssets();
        // The build list of the real project: the game scene is number 1.
        std::vector<std::string> scenes;
        // The order in the project settings is kept, because a scene's position in this list is
        // its build index.
        for (auto& s : SceneFile::ProjectSettings()["scenes"]) scenes.push_back(s.get<std::string>());
        SceneManager::SetBuildList(scenes);
    }
    // Gives null when the object or its root component is missing, so a test can assert on the
    // result before using it.
    di::Container* RootContainerOf(const std::string& objectName) {
        GameObject* go = GameObject::Find(objectName);
        if (!go) return nullptr;
        auto* root = go->GetComponent<di::ContextRoot>();
        return root ? root->MainContainer() : nullptr;
    }
    Engine eng{SceneFiles()};
};

TEST_F(ContextTest, TheGameSceneIsBuildNumberOne) {
    EXPECT_EQ(SceneManager::BuildIndexOf("Game"), 1);
    EXPECT_EQ(SceneManager::BuildIndexOf("Preloader"), 0);
}

TEST_F(ContextTest, BindingPhasesRunInTheirOrderAndTheEmptyOnesAddNothing) {
    // With no phases set, each step only notes its name, which shows that all six run even when
    // they have nothing to bind.
    TestContext* root = MakeContext([](TestContext&) {});
    EXPECT_EQ(root->ran, (std::vector<std::string>{"BindComponents", "BindView", "BindManagers", "BindModels",
                                                   "BindControllers", "BindCommands"}));
    ASSERT_EQ(root->Containers().size(), 1u);
    EXPECT_EQ(root->MainContainer()->BindingCount(), 0u);
    EXPECT_TRUE(root->MainContainer()->IsInitialized());
}

// The managers phase is made to fail halfway through the sequence. Phases before it keep their
// bindings, and those after it, models, controllers and commands, do not run.
TEST_F(ContextTest, ARefusedBindingEndsTheSetUpWhereItHappenedAndKeepsTheEarlierBindings) {
    ScopedMemoryLog log;
    LoaderView* view = GameObject::Create("View")->AddComponent<LoaderView>();
    TestContext* root = MakeContext([&](TestContext& c) {
        c.view = [&](di::Container& b) { (void)b.Bind<LoaderView>().ToInstance(view); };
        // A null instance is what the container refuses here.
        c.managers = [](di::Container& b) { (void)b.Bind<ISceneLoader>().ToInstance(nullptr); };
        // Had this phase run, it would have left an UpdateManager object in the scene; the lookup
        // further down proves that it did not.
        c.controllers = [](di::Container& b) { (void)b.Bind<UpdateManager>().ToNewSceneObject(); };
    });
    EXPECT_EQ(root->ran, (std::vector<std::string>{"BindComponents", "BindView", "BindManagers"}));
    EXPECT_EQ(root->MainContainer()->Resolve<LoaderView>(), view);
    EXPECT_FALSE(root->MainContainer()->HasBinding<UpdateManager>());
    EXPECT_EQ(GameObject::Find("UpdateManager"), nullptr);
    ASSERT_FALSE(log->Entries().empty());
    // The refusal is the last entry logged, so nothing else was reported after it, and it names
    // the type that could not be bound.
    EXPECT_EQ(log->Entries().back().level, LogLevel::Error);
    EXPECT_NE(log->Entries().back().message.find("ISceneLoader"), std::string::npos);
}

TEST_F(ContextTest, ThePreloaderBindsItsViewLoaderAndStateManager) {
    SceneManager::LoadScene("Preloader");
    eng.RunFrame(FRAME);
    ASSERT_EQ(SceneManager::GetActiveScene()->Name(), "Preloader");
    di::Container* c = RootContainerOf("PreloaderContext");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->BindingCount(), 3u);
    auto* view = GameObject::Find("LoaderView")->GetComponent<LoaderView>();
    EXPECT_EQ(c->Resolve<LoaderView>(), view);
    // The binding is made by interface, so the cast checks which loader stands behind it.
    auto* loader = dynamic_cast<ControllerAsyncLoader*>(c->Resolve<ISceneLoader>());
    ASSERT_NE(loader, nullptr);
    // A second Resolve returns the same object: the binding holds one instance instead of making a
    // new one per request.
    EXPECT_EQ(c->Resolve<ISceneLoader>(), loader);
    EXPECT_NE(loader->gameObject(), view->gameObject());  // on a scene object of its own
    EXPECT_EQ(loader->gameObject()->GetScene(), SceneManager::GetActiveScene());
    EXPECT_EQ(loader->LoadingView(), view);  // filled by the container, not by itself
    auto* states = c->Resolve<StateManager>();
    EXPECT_EQ(c->Resolve<StateManager>(), states);
    // The state manager has to receive the very loader that the container hands out, not a second
    // one.
    EXPECT_EQ(states->Loader(), loader);
}

TEST_F(ContextTest, ThePreloaderIsAStartScreenWhoseLoadingViewDrivesItsBar) {
    SceneManager::LoadScene("Preloader");
    eng.RunFrame(FRAME);
    auto* title = GameObject::Find("Title")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "BLASTBACK");
    auto* view = GameObject::Find("LoaderView")->GetComponent<LoaderView>();
    // One indicator is the bar and the other the percent text; a single call must reach both, so
    // 0.5 shows as 0.5 and as "50%".
    ASSERT_EQ(view->loadingIndicators.size(), 2u);
    view->SetLoadingProgress(0.5f);
    EXPECT_FLOAT_EQ(GameObject::Find("Bar")->GetComponent<Slider>()->Value(), 0.5f);
    EXPECT_EQ(GameObject::Find("Percent")->GetComponent<Text>()->GetText(), "50%");
}

TEST_F(ContextTest, ThePreloaderRootDisposesItsLoaderWhenDestroyed) {
    SceneManager::LoadScene("Preloader");
    eng.RunFrame(FRAME);
    // The loader sits on a scene object of its own, so it outlives the root and can still be asked
    // after the root is destroyed.
    auto* loader = dynamic_cast<ControllerAsyncLoader*>(RootContainerOf("PreloaderContext")->Resolve<ISceneLoader>());
    ASSERT_NE(loader->LoadingView(), nullptr);
    Object::Destroy(GameObject::Find("PreloaderContext"));
    eng.RunFrame(FRAME);
    // Disposal shows as the loader having let go of its view.
    EXPECT_EQ(loader->LoadingView(), nullptr);
}

TEST_F(ContextTest, APreloaderWithoutItsViewReportsTheSceneErrorAndBindsNoLoader) {
    ScopedMemoryLog log;
    auto* go = GameObject::Create("PreloaderContext");
    // The component is added to an inactive object, so the root wakes, and binds, only in the
    // SetActive(true) below. The checks can therefore follow without running a frame.
    go->SetActive(false);
    auto* root = go->AddComponent<Framework::Contexts::PreloaderContext>();
    go->SetActive(true);
    EXPECT_FALSE(root->MainContainer()->HasBinding<ISceneLoader>());
    ASSERT_FALSE(log->Entries().empty());
    const std::string& message = log->Entries().back().message;
    EXPECT_NE(message.find("LoaderView"), std::string::npos) << message;
    EXPECT_NE(message.find("missing"), std::string::npos) << message;
}

// One time scale and the scaled delay expected under it. The delay is 2 s in both cases, as it is
// counted in game time.
struct SwitchCase {
    const char* name;
    float timeScale;
    double expectedScaledSeconds;  // of scaled time from the preloader's start to the request
};

// Runs the preloader and returns the game time of the frame that requested the game scene,
// measured from the frame the preloader started in; -1 when no switch happened.
double RunPreloader(Engine& eng, float timeScale, int maxFrames) {
    SceneManager::LoadScene("Preloader");
    // This frame performs the load, so its game time is the start of the measurement.
    eng.RunFrame(FRAME);
    double started = Time::GameTime();
    Time::SetTimeScale(timeScale);
    double previous = started;
    for (int i = 0; i < maxFrames; ++i) {
        eng.RunFrame(FRAME);
        // The new scene becomes visible one frame after the request, so the time of the frame
        // before is returned.
        if (SceneManager::GetActiveScene()->Name() == "Game") return previous - started;
        previous = Time::GameTime();
    }
    return -1;
}

TEST_F(ContextTest, ThePreloaderRequestsTheGameSceneAfterTwoSecondsOfScaledTime) {
    const SwitchCase cases[] = {
        {"normal time", 1.f, 2.0},
        {"half speed", 0.5f, 2.0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Each case gets a fresh engine, and SetUp runs again after it is made, so that no scene
        // or time scale carries over from the case before.
        Engine local{SceneFiles()};
        SetUp();
        // At normal speed the delay takes about 120 frames and at half speed about 240, well
        // inside the limit of 1000.
        double elapsed = RunPreloader(local, tc.timeScale, 1000);
        ASSERT_GE(elapsed, 0) << "no switch";
        // Requested in the first frame that reached the delay: the frame before had not.
        EXPECT_GE(elapsed + 1e-6, tc.expectedScaledSeconds);
        // One scaled frame earlier the delay was not yet over, so at half speed the result lies
        // between 2 s and about 2.008 s.
        EXPECT_LT(elapsed - FRAME * tc.timeScale, tc.expectedScaledSeconds);
        EXPECT_EQ(SceneManager::SceneCount(), 1);  // single mode: the preloader is gone
        EXPECT_EQ(GameObject::Find("PreloaderContext"), nullptr);
    }
}

TEST_F(ContextTest, AFrozenTimeScaleHoldsThePreloaderSwitch) {
    // 900 frames are 15 s of real time, yet no game time passes, so the helper gives -1.
    EXPECT_LT(RunPreloader(eng, 0.f, 900), 0);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Preloader");
    Time::SetTimeScale(1);
    // 130 frames are about 2.17 s, enough for the whole 2 s delay and the frame that carries out
    // the switch.
    eng.RunFrames(130);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Game");
}

TEST_F(ContextTest, TheGameSceneBindsItsTickDispatcherAndStartsTheTweenPackage) {
    SceneManager::LoadScene("Game");
    // The first frame loads the scene; the second leaves room for its components to start.
    eng.RunFrames(2);
    di::Container* c = RootContainerOf("GameSceneContext");
    ASSERT_NE(c, nullptr);
    auto* updates = c->Resolve<UpdateManager>();
    ASSERT_NE(updates, nullptr);
    EXPECT_EQ(c->Resolve<UpdateManager>(), updates);
    EXPECT_EQ(updates->gameObject()->GetScene()->Name(), "Game");
    EXPECT_TRUE(updates->HasStarted());
    EXPECT_FALSE(updates->IsStopped());  // the scene's own activation does not stop it
    // The fixture adds no tween system of its own, yet one must be present and initialised once
    // the scene has run.
    ASSERT_NE(FindSystem<TweenSystem>(), nullptr);
    EXPECT_TRUE(FindSystem<TweenSystem>()->IsInitialised());
}

}  // namespace
