/*
 * Runs context roots inside a live engine to check that they forward its notifications, dispose
 * what their containers hold, and serve components of their own scene. A test makes a root with
 * its bindings, adds components, then runs frames, because starting components and removing
 * destroyed objects both need a frame to pass. Results are read from static records or from fields
 * the injection filled.
 */
#include "DiTestTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneFileBuilder.h"
#include "engine/di/Container.h"
#include "engine/di/Inject.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using namespace engine::di;
using namespace di_test;

namespace {

// Counts physics steps independently, giving the listener's count something to be compared with.
class PhysicsProbe : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class ContextRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDiTestComponents();
        Listener::Record() = {};
        DisposableComponent::Disposed() = 0;
    }
    Engine eng{SceneFiles()};
};

TEST_F(ContextRootTest, ForwardsEngineNotificationsToSinglesAndDisposesThemWithTheRoot) {
    TestRoot* root = MakeRoot([](Container& c) {
        (void)c.Bind<Listener>().ToSingle();
        // Resolved during setup because events reach only singles that already exist.
        c.Resolve<Listener>();
    });
    auto* probe = GameObject::Create("Probe")->AddComponent<PhysicsProbe>();
    eng.RunFrames(5);
    EXPECT_EQ(root->initCalls, 1);
    EXPECT_EQ(Listener::Record().frame, 5);
    EXPECT_EQ(Listener::Record().late, 5);
    // Without at least one step, the comparison below could pass as 0 == 0.
    EXPECT_GT(probe->steps, 0);
    EXPECT_EQ(Listener::Record().physics, probe->steps);
    eng.SendApplicationFocus(false);
    eng.SendApplicationPause(true);
    eng.SendApplicationQuit();
    EXPECT_EQ(Listener::Record().focus, std::vector<bool>{false});
    EXPECT_EQ(Listener::Record().pause, std::vector<bool>{true});
    EXPECT_EQ(Listener::Record().quit, 1);

    Object::Destroy(root->gameObject());
    eng.RunFrame(1.f / 60);
    EXPECT_EQ(Listener::Record().dispose, 1);
    // The count goes from 5 to 6 in the destruction frame, and these two frames add nothing.
    eng.RunFrames(2);
    EXPECT_EQ(Listener::Record().frame, 6);  // the frame it was destroyed in still counted
}

TEST_F(ContextRootTest, DisposalSkipsAComponentAlreadyGone) {
    struct Case {
        bool destroyHostFirst;
        int disposed;
    };
    // With its host alive, the component is disposed once; with the host destroyed first, the
    // container must skip it, leaving 0.
    for (Case tc : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(tc.destroyHostFirst);
        DisposableComponent::Disposed() = 0;
        TestRoot* root = MakeRoot([](Container& c) { (void)c.Bind<DisposableComponent>().ToNewSceneObject(); });
        auto* component = root->MainContainer()->Resolve<DisposableComponent>();
        ASSERT_NE(component, nullptr);
        if (tc.destroyHostFirst) {
            Object::Destroy(component->gameObject());
            eng.RunFrame(1.f / 60);
        }
        Object::Destroy(root->gameObject());
        eng.RunFrame(1.f / 60);
        EXPECT_EQ(DisposableComponent::Disposed(), tc.disposed);
        // Removes the surviving host so that it does not stay in the scene for the next case.
        if (!tc.destroyHostFirst) Object::Destroy(component->gameObject());
        eng.RunFrame(1.f / 60);
    }
}

TEST_F(ContextRootTest, ComponentsInjectThemselvesFromTheRootsOfTheirOwnScene) {
    Service first, second;
    Scene* other = SceneManager::CreateScene("Other");
    MakeRoot([&](Container& c) { (void)c.Bind<IService>().ToInstance(&first); });
    // Both roots bind IService, so only the scene decides which Service a component receives.
    MakeRoot([&](Container& c) { (void)c.Bind<IService>().ToInstance(&second); }, other);
    auto* here = GameObject::Create("Here")->AddComponent<SelfInjecting>();
    auto* there = GameObject::Create("There", other)->AddComponent<SelfInjecting>();
    eng.RunFrame(1.f / 60);
    EXPECT_EQ(here->service, &first);
    EXPECT_EQ(there->service, &second);
}

TEST_F(ContextRootTest, ASelfInjectionThatCannotBeFilledIsLoggedNotThrown) {
    ScopedMemoryLog log;
    // The root exists but binds nothing, so the failure is about IService and not about a lacking
    // root.
    MakeRoot([](Container&) {});
    auto* user = GameObject::Create("User")->AddComponent<SelfInjecting>();
    EXPECT_NO_THROW(eng.RunFrame(1.f / 60));
    EXPECT_EQ(user->service, nullptr);
    ASSERT_FALSE(log->Entries().empty());
    EXPECT_EQ(log->Entries().back().level, LogLevel::Error);
    EXPECT_NE(log->Entries().back().message.find("IService"), std::string::npos);
}

TEST_F(ContextRootTest, ARootPlacedInASceneFileServesTheComponentsOfThatScene) {
    // Built from this source file's path, so the fixtures are found relative to it and not to the
    // working directory.
    eng.SetAssetDir((std::filesystem::path(__FILE__).parent_path() / "fixtures").string());
    SceneManager::LoadScene("Roots");
    eng.RunFrame(1.f / 60);
    ASSERT_EQ(SceneManager::GetActiveScene()->Name(), "Roots");
    auto* user = GameObject::Find("User")->GetComponent<SelfInjecting>();
    ASSERT_NE(user->service, nullptr);
    EXPECT_EQ(user->service->Kind(), "Service");
    // ServiceRoot's registration sets no order itself; it names only ContextRoot as its base.
    EXPECT_EQ(ComponentRegistry::Get().Find("ServiceRoot")->executionOrder, ContextRoot::EXECUTION_ORDER);
}

}  // namespace
