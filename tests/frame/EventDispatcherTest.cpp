/*
 * Checks how the event dispatcher delivers notifications and how it forgets listeners. Listeners
 * append what they receive to one shared list, which the fixture clears before each test, so a
 * single comparison covers order, repetition and content. Some listeners are plain objects on the
 * test's stack and others are components that can die with their scene. Dead ones are skipped at
 * delivery and removed only when a later scene load is announced.
 */
#include "FrameTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneFileBuilder.h"
#include "frame/FrameComponents.h"
#include "frame/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace frame_test;
using Framework::Interfaces::IEventDispatcherListenier;
using Framework::Managers::Event::EventDispatcher;

namespace {

// One received notification. The defaulted comparison lets whole lists be checked at once; the
// sender is compared by address.
struct Heard {
    std::string who, code;
    Component* sender;
    int parameter;
    bool operator==(const Heard&) const = default;
};
std::vector<Heard> heard;

class PlainListener : public IEventDispatcherListenier {
public:
    explicit PlainListener(std::string name) : name(std::move(name)) {}
    std::string name;
    std::function<void()> onEvent;
    void OnEvent(const std::string& code, Component* sender, const std::any& parameter) override {
        // any_cast throws when the parameter is not exactly an int, so the tests post only int
        // values.
        heard.push_back({name, code, sender, std::any_cast<int>(parameter)});
        // Runs after the entry is recorded, so a callback that changes the dispatcher does not
        // lose the notification that triggered it.
        if (onEvent) onEvent();
    }
};

class ListenerComponent : public Component, public IEventDispatcherListenier {
public:
    void OnEvent(const std::string& code, Component* sender, const std::any& parameter) override {
        heard.push_back({"component", code, sender, std::any_cast<int>(parameter)});
    }
};

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        Framework::RegisterFrameComponents();
        eng.SetAssetDir(FixtureDir());
        heard.clear();
        dispatcher = GameObject::Create("Events")->AddComponent<EventDispatcher>();
        sender = GameObject::Create("Sender")->AddComponent<ListenerComponent>();
    }
    Engine eng{SceneFiles()};
    EventDispatcher* dispatcher = nullptr;
    Component* sender = nullptr;
};

TEST_F(EventDispatcherTest, ANotificationReachesTheCodesListenersInOrderAndTwiceForATwiceRegistered) {
    PlainListener a("a"), b("b");
    dispatcher->AddListener("hit", &a);
    dispatcher->AddListener("hit", &b);
    dispatcher->AddListener("hit", &a);
    dispatcher->AddListener("Hit", &b);  // codes compare exactly
    dispatcher->PostNotification("hit", sender, 7);
    // The second registration of a is not merged with the first, and b is heard once because "Hit"
    // is a different code.
    EXPECT_EQ(heard, (std::vector<Heard>{{"a", "hit", sender, 7}, {"b", "hit", sender, 7}, {"a", "hit", sender, 7}}));
}

TEST_F(EventDispatcherTest, PostingACodeNobodyRegisteredDoesNothing) {
    PlainListener a("a");
    dispatcher->AddListener("hit", &a);
    dispatcher->PostNotification("miss", sender, 1);
    EXPECT_TRUE(heard.empty());
    // Posting must not create an entry for the unknown code as a side effect.
    EXPECT_FALSE(dispatcher->HasEvent("miss"));
}

TEST_F(EventDispatcherTest, RemoveEventForgetsTheCodeEvenFromInsideANotification) {
    PlainListener a("a"), b("b");
    // The code is removed while its own listeners are being called: a is heard, b no longer is,
    // and the count stays at 1.
    a.onEvent = [&] { dispatcher->RemoveEvent("hit"); };
    dispatcher->AddListener("hit", &a);
    dispatcher->AddListener("hit", &b);
    dispatcher->PostNotification("hit", sender, 1);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_FALSE(dispatcher->HasEvent("hit"));
    dispatcher->PostNotification("hit", sender, 2);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(EventDispatcherTest, AListenerGoneWithItsSceneIsSkippedThenPurgedAfterTheNextSceneLoad) {
    SceneManager::LoadScene("Second", LoadSceneMode::Additive);
    eng.RunFrame(1.f / 60);
    Scene* second = SceneManager::GetSceneByName("Second");
    ASSERT_NE(second, nullptr);
    // Created inside the second scene, so that unloading the scene destroys it while the
    // dispatcher stays.
    auto* doomed = GameObject::Create("Doomed", second)->AddComponent<ListenerComponent>();
    PlainListener plain("plain");
    dispatcher->AddListener("hit", doomed);
    dispatcher->AddListener("hit", &plain);
    // This code has no other listener, so it should vanish altogether once the dead one is purged.
    dispatcher->AddListener("lonely", doomed);
    // A null listener is accepted, skipped on posting and purged like a dead one.
    dispatcher->AddListener("nothing", nullptr);

    SceneManager::UnloadSceneAsync("Second");
    // The unload is carried out during a frame, not in the call above.
    eng.RunFrame(1.f / 60);
    ASSERT_FALSE(IsAlive(doomed));
    dispatcher->PostNotification("hit", sender, 3);
    dispatcher->PostNotification("nothing", sender, 3);
    EXPECT_EQ(heard, (std::vector<Heard>{{"plain", "hit", sender, 3}}));
    EXPECT_EQ(dispatcher->ListenerCount("hit"), 2u);  // not purged by an unload

    SceneManager::LoadScene("Third", LoadSceneMode::Additive);
    eng.RunFrame(1.f / 60);
    // Only plain is left. Codes whose last live listener is gone lose their entry as well, as the
    // next two checks show.
    EXPECT_EQ(dispatcher->ListenerCount("hit"), 1u);
    EXPECT_FALSE(dispatcher->HasEvent("lonely"));
    EXPECT_FALSE(dispatcher->HasEvent("nothing"));
}

TEST_F(EventDispatcherTest, ADestroyedDispatcherNoLongerHearsSceneLoads) {
    size_t before = SceneManager::SceneLoaded().Count();
    Object::Destroy(dispatcher->gameObject());
    eng.RunFrame(1.f / 60);
    // Exactly one subscription goes, the dispatcher's own. If it stayed, the load below would call
    // into a destroyed component.
    EXPECT_EQ(SceneManager::SceneLoaded().Count(), before - 1);
    SceneManager::LoadScene("Second", LoadSceneMode::Additive);
    EXPECT_NO_FATAL_FAILURE(eng.RunFrame(1.f / 60));
}

}  // namespace
