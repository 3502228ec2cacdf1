// Objects made while a freshly loaded scene wakes (a pool filled in Awake) belong to that scene and
// run like its own objects once they are activated.
#include "engine/data/SceneFileBuilder.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/ComponentRegistry.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Stands for a pooled object that retires itself: each time it is enabled it starts a routine that
// switches its object off after half a second. The counters show that both updates and routines
// ran.
class WakeMover : public Component {
public:
    int updates = 0;
    int finished = 0;
    void OnEnable() override { StartCoroutine(Retire()); }
    void Update() override { ++updates; }
    Routine Retire() {
        co_await WaitForSeconds{0.5f};
        ++finished;
        gameObject()->SetActive(false);
    }
};

// Makes its copies during Awake, while the scene is still waking, which is the moment this test is
// about.
class WakePool : public Component {
public:
    GameObject* prototype = nullptr;
    std::vector<GameObject*> made;
    void Awake() override {
        for (int i = 0; i < 2; ++i) {
            made.push_back(Instantiate(prototype));
            // Switched off at once, so a copy waits in the pool until the test activates it.
            made.back()->SetActive(false);
        }
    }
};

TEST(SceneWakeTest, APoolFilledWhileTheSceneWakesBelongsToItAndRuns) {
    for (LoadSceneMode mode : {LoadSceneMode::Single, LoadSceneMode::Additive}) {
        Engine eng{SceneFiles()};
        eng.SetAssetDir(BLASTBACK_TEST_FIXTURES "/core");
        ComponentRegistry::Get().Register<WakeMover>("WakeMover");
        // The prototype is registered as a field so that scene data can set it; Awake already
        // needs it.
        ComponentRegistry::Get().Register<WakePool>("WakePool").Field("prototype", &WakePool::prototype);
        SceneManager::LoadScene("WakePool", mode);
        eng.RunFrame(1.f / 60);
        GameObject* poolObject = GameObject::Find("Pool");
        ASSERT_NE(poolObject, nullptr);
        auto* pool = poolObject->GetComponent<WakePool>();
        ASSERT_EQ(pool->made.size(), 2u);
        GameObject* copy = pool->made[0];
        EXPECT_EQ(copy->GetScene(), poolObject->GetScene());
        copy->SetActive(true);
        // Forty frames outlast the half-second wait, so by then the routine has finished exactly
        // once and switched the copy off.
        eng.RunFrames(40);
        auto* mover = copy->GetComponent<WakeMover>();
        EXPECT_GE(mover->updates, 25);
        EXPECT_EQ(mover->finished, 1);
        EXPECT_FALSE(copy->ActiveSelf());
    }
}

}  // namespace
