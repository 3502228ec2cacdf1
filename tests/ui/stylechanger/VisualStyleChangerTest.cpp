/*
 * Checks when the style changer picks a new look and which id it picks. Level-load notifications,
 * raised by hand, reach the changer; the id it draws goes through the style system to a node that
 * records it. One frame has to run after the objects are built before loads count, since the first
 * style is shown in that frame. Seeding the cosmetic random source makes the draws repeatable, so
 * a test can work out the expected ids beforehand.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "level/flow/GameLevelController.h"
#include "ui/styles/CosmeticRandom.h"
#include "ui/styles/VisualStyleChanger.h"
#include "ui/styles/VisualStyleComponents.h"
#include "ui/styles/VisualStyleNodeBase.h"
#include "ui/styles/VisualStyleSystem.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace engine;
using namespace Framework::UI;

namespace {

// Records each id it is told to show, in order and with repeats, so the size of the list is the
// number of style changes. Its length of 1 does not limit the ids: they come from the changer's
// own range.
class CountingNode : public VisualStyleNodeBase {
public:
    std::vector<int> shown;
    void ChangeVisual(int _id) override { shown.push_back(_id); }
    int GetLength() const override { return 1; }
};

class VisualStyleChangerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterVisualStyleComponents();
        ComponentRegistry::Get().Register<CountingNode>("CountingNode").Base<VisualStyleNodeBase>();
    }
    // A style system with one node, a changer, and a level controller that never starts (its
    // load-start notification is raised by hand).
    void Build(int minStyle, int maxStyle, int period = 2) {
        node = GameObject::Create("Node")->AddComponent<CountingNode>();
        system = GameObject::Create("Styles")->AddComponent<VisualStyleSystem>();
        GameObject* levels = GameObject::Create("Levels");
        levels->SetActive(false);
        controller = levels->AddComponent<Framework::GameLevelController>();
        GameObject* go = GameObject::Create("Changer");
        // Inactive until its references and range are set, so the changer does not wake up without
        // a system or controller.
        go->SetActive(false);
        changer = go->AddComponent<VisualStyleChanger>();
        changer->visualStyleSystem = system;
        changer->levelController = controller;
        changer->minStyle = minStyle;
        changer->maxStyle = maxStyle;
        changer->defStyleChangePeriod = period;
        go->SetActive(true);
    }
    void LoadStarts(int n) {
        for (int i = 0; i < n; ++i) controller->onLevelLoadStarted.Raise();
    }
    Engine eng;
    CountingNode* node = nullptr;
    VisualStyleSystem* system = nullptr;
    Framework::GameLevelController* controller = nullptr;
    VisualStyleChanger* changer = nullptr;
};

TEST_F(VisualStyleChangerTest, TheDefaultsOnlyEverShowStylesZeroAndOne) {
    CosmeticRandom::InitState(7);
    Build(0, 2, 1);
    eng.RunFrame(1.f / 60);
    LoadStarts(400);
    std::set<int> seen(node->shown.begin(), node->shown.end());
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    // The first style plus one for each of the 400 loads, as the period is 1. The upper bound is
    // exclusive, so 0 to 2 yields the ids 0 and 1.
    EXPECT_EQ(node->shown.size(), 401u);
}

TEST_F(VisualStyleChangerTest, TheFirstStyleComesWhenTheNodesAreFoundAndEarlierLoadsAreNotCounted) {
    Build(3, 4, 2);
    LoadStarts(5);  // before the system has started: not counted
    EXPECT_TRUE(node->shown.empty());
    eng.RunFrame(1.f / 60);
    EXPECT_EQ(node->shown, (std::vector<int>{3}));
    // With a period of 2 the second and fourth loads each add a change, and four more loads add
    // two, from 3 to 5. Had the five early loads been counted, their odd number would have brought
    // the first change one load sooner.
    struct Step {
        int starts;
        size_t shownAfter;
    };
    // A single possible id: every period out applies it again, and the node redoes its work.
    for (const Step& s : {Step{1, 1}, Step{1, 2}, Step{1, 2}, Step{1, 3}, Step{4, 5}}) {
        LoadStarts(s.starts);
        EXPECT_EQ(node->shown.size(), s.shownAfter);
    }
    for (int id : node->shown) EXPECT_EQ(id, 3);
}

TEST_F(VisualStyleChangerTest, ARepeatedDrawIsDrawnOnceMoreAndTheSecondDrawIsKept) {
    const uint32_t seed = 11;
    // The draws the changer will make, in order.
    CosmeticRandom::InitState(seed);
    std::vector<int> draws;
    // 200 draws are enough: one for the first style and at most two for each of the 60 loads make
    // 121.
    for (int i = 0; i < 200; ++i) draws.push_back(CosmeticRandom::Range(0, 3));
    // Back to the same seed, so that the changer's first draw is draws[0].
    CosmeticRandom::InitState(seed);
    Build(0, 3, 1);
    eng.RunFrame(1.f / 60);
    LoadStarts(60);
    std::vector<int> expected{draws[0]};
    size_t next = 1;
    // Replays the rule on the known draws: after style 1, a draw of 1 is thrown away and the next
    // one is taken, even if that is 1 again.
    for (int i = 0; i < 60; ++i) {
        int style = draws[next++];
        if (style == expected.back()) style = draws[next++];
        expected.push_back(style);
    }
    EXPECT_EQ(node->shown, expected);
    EXPECT_EQ(system->currentVisualStyleId, expected.back());
    // Repeats do happen through the second draw, and so do second draws.
    EXPECT_GT(next, 61u);
}

TEST_F(VisualStyleChangerTest, LooksNeverDrawFromTheSimulationsSource) {
    Random::InitState(5);
    float before = Random::Value();
    // Seeding again rewinds the source. If building or changing styles drew even once from it, the
    // value read at the end would be a later one than the value noted above.
    Random::InitState(5);
    Build(0, 5, 1);
    eng.RunFrame(1.f / 60);
    LoadStarts(20);
    EXPECT_EQ(Random::Value(), before);
}

TEST_F(VisualStyleChangerTest, ADestroyedChangerLeavesBothNotifications) {
    Build(0, 2, 1);
    eng.RunFrame(1.f / 60);
    Object::Destroy(changer->gameObject());
    eng.RunFrame(1.f / 60);
    size_t shown = node->shown.size();
    // The controller and the system outlive the changer, so both notifications can still be raised
    // and would reach a subscription that was left behind.
    LoadStarts(3);
    system->InitEndAction.Raise();
    EXPECT_EQ(node->shown.size(), shown);
}

}  // namespace
