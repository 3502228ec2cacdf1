#include "TestComponents.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using testing_core::Recorder;

namespace {

// Created A, B, C with C under A: hierarchy order is A, C, B; creation order A, B, C.
class ObjectQueriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_core::RegisterTestComponents();
        a = GameObject::Create("A");
        b = GameObject::Create("B");
        GameObject* c = GameObject::Create("C");
        c->transform()->SetParent(a->transform());
        onB = b->AddComponent<Recorder>();
        onC = c->AddComponent<Recorder>();
        eng.RunFrame(1.f / 60);
    }
    Engine eng;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    Recorder* onB = nullptr;
    Recorder* onC = nullptr;
};

TEST_F(ObjectQueriesTest, TheRunningScenesAreSearchedInHierarchyOrderAndTheListInCreationOrder) {
    EXPECT_EQ(FindObjectOfType<Recorder>(), onC);
    EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{onB, onC}));
    a->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), onB);
    EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{onB}));
    // Destroyed this frame: still there until the frame ends, but no longer found.
    Object::Destroy(b);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_TRUE(FindObjectsOfType<Recorder>().empty());
}

// The form that fills a kept list finds the same components in the same order, step by step: two
// on one object in their own order, a child made before its later parent, the child of an object
// being destroyed, objects switched off.
TEST_F(ObjectQueriesTest, TheKeptListFormFindsWhatTheListFormFindsInTheSameOrder) {
    Recorder* secondOnB = b->AddComponent<Recorder>();
    GameObject* early = GameObject::Create("Early");
    GameObject* late = GameObject::Create("Late");
    early->transform()->SetParent(late->transform());
    Recorder* onEarly = early->AddComponent<Recorder>();
    late->AddComponent<Recorder>();
    eng.RunFrame(1.f / 60);
    std::vector<Recorder*> kept{onEarly};  // cleared first
    FindObjectsOfType(kept);
    EXPECT_EQ(kept, FindObjectsOfType<Recorder>());
    EXPECT_EQ(kept.size(), 5u);
    EXPECT_EQ(kept[0], onB);
    EXPECT_EQ(kept[1], secondOnB);
    EXPECT_EQ(kept[3], onEarly);
    Object::Destroy(late);
    FindObjectsOfType(kept);
    EXPECT_EQ(kept, FindObjectsOfType<Recorder>());
    EXPECT_EQ(kept.size(), 4u);
    a->SetActive(false);
    FindObjectsOfType(kept);
    EXPECT_EQ(kept, FindObjectsOfType<Recorder>());
    EXPECT_EQ(kept.size(), 3u);
}

TEST_F(ObjectQueriesTest, OneSceneIsSearchedInCreationOrderInactiveObjectsIncluded) {
    Scene* scene = SceneManager::GetActiveScene();
    EXPECT_EQ(FindObjectOfType<Recorder>(scene), onB);
    a->SetActive(false);
    b->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(scene), onB);
    EXPECT_EQ(FindObjectOfType<Recorder>(nullptr), nullptr);
}

}  // namespace
