// Tweens made in play (a panel's fades and pulses, a button's scale) take nothing from the heap:
// they live in kept blocks, and the system's list has room from its start.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

#define ALLOCATION_COUNTER_REPLACES_ALLOCATORS
#include "../../AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

constexpr float FRAME = 1.f / 60.f;

class TweenAllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng.AddSystem(&tweens);
        for (int i = 0; i < 8; ++i) {
            GameObject* go = GameObject::Create("Element");
            groups.push_back(go->AddComponent<CanvasGroup>());
            targets.push_back(go->transform());
        }
    }
    // A panel coming in: each element fades, pulses forever and slides after a delay; half the
    // pulses are killed on the way, the others end with the panel.
    void ShowPanel() {
        for (size_t i = 0; i < targets.size(); ++i) {
            Tweens::Fade(groups[i], 1.f, 0.3f).SetEase(Ease::OutQuad).OnComplete([this] { ++completed; });
            Tweens::Scale(targets[i], 1.1f, 0.5f).SetLoops(-1, LoopType::Yoyo);
            Tweens::Move(targets[i], {float(i), 2.f, 0.f}, 0.4f).SetDelay(0.1f * float(i));
        }
        eng.RunFrames(20, FRAME);
        for (size_t i = 0; i < targets.size(); i += 2) Tweens::Kill(targets[i]);
        eng.RunFrames(60, FRAME);
        Tweens::KillAll();
        eng.RunFrame(FRAME);
    }
    Engine eng;
    TweenSystem tweens;
    std::vector<CanvasGroup*> groups;
    std::vector<Transform*> targets;
    int completed = 0;
};

TEST_F(TweenAllocationTest, APanelsTweensFromTheFirstOnTakeNothingFromTheHeap) {
    if (allocation_counter::UNDER_SANITIZER) GTEST_SKIP() << "under the sanitizer tweens come from the heap";
    allocation_counter::Span span;
    ShowPanel();
    ShowPanel();
    EXPECT_EQ(span.ThreadNewCalls(), 0);
    EXPECT_EQ(completed, 16);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenAllocationTest, MoreTweensAtOnceThanReservedGrowOnceAndAreKeptForNextTime) {
    if (allocation_counter::UNDER_SANITIZER) GTEST_SKIP() << "under the sanitizer tweens come from the heap";
    const int many = static_cast<int>(TweenSystem::RESERVED_TWEENS) * 2;
    auto burst = [&] {
        for (int i = 0; i < many; ++i) Tweens::Scale(targets[size_t(i) % targets.size()], 2.f, 0.1f);
        EXPECT_EQ(tweens.ActiveCount(), many);
        eng.RunFrames(10, FRAME);
        EXPECT_EQ(tweens.ActiveCount(), 0);
    };
    allocation_counter::Span first;
    burst();
    EXPECT_GT(first.ThreadNewCalls(), 0);
    size_t kept = TweenBlocks::FreeCount();
    EXPECT_GE(kept, size_t(many));
    allocation_counter::Span second;
    burst();
    EXPECT_EQ(second.ThreadNewCalls(), 0);
    EXPECT_EQ(TweenBlocks::FreeCount(), kept);
}

}  // namespace
