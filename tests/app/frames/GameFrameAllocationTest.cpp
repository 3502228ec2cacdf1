// The real game, headless and rendered off-screen, playing a level's stored solution: once the first
// shots have been fired (pools used, lists grown, the level loaded), frames between shots and the
// frames of a shot (the tap, the pooled rocket flying out, its blast, the contacts and reports)
// take nothing from the heap. Headless counts every allocation, the C ones too (Bullet's, outside the
// address sanitizer); rendered counts the game's and engine's C++ ones, since the GL driver keeps
// its own heap.
#define ALLOCATION_COUNTER_REPLACES_ALLOCATORS
#include "../../AllocationCounter.h"

#include "../../../bench/HeadlessGame.h"

#include "combat/shooter/ShootScript.h"
#include "engine/platform/OffscreenRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace engine;

struct Case {
    const char* name;
    int level;
    bool rendered;
};

class GameFrameAllocationTest : public ::testing::TestWithParam<Case> {};

// Taps of the solution already played before the counted ones: every pool has been used (the
// gunmen fire their first shots 3 to 7 s into a level, after the first dozen taps).
constexpr size_t WARM_TAPS = 16;
// Frames counted from a few before a tap until its blast has settled.
constexpr int BEFORE_TAP = 10;
constexpr int AFTER_TAP = 40;

TEST_P(GameFrameAllocationTest, FramesBetweenAndOfShotsAllocateNothing) {
    if (allocation_counter::UNDER_SANITIZER) GTEST_SKIP() << "the sanitizer's build keeps no frames or blocks";
    const Case& c = GetParam();
    bench::HeadlessGame game(c.level, !c.rendered);
    std::unique_ptr<OffscreenRenderer> renderer;
    if (c.rendered) {
        std::string error;
        renderer = OffscreenRenderer::Create(270, 480, error);
        ASSERT_TRUE(renderer) << error;
        renderer->Attach(*game.eng);
    }
    ASSERT_GT(game.tapFrames.size(), WARM_TAPS + 2) << "level " << c.level << " needs a longer solution";
    int shots = 0;
    NotificationHandle counter = ShootScript::ShotFired().Add([&shots] { ++shots; });
    // Two counted taps, each from a few frames before it until its blast is over.
    long newCalls = 0, cCalls = 0;
    int countedShots = 0, countedFrames = 0;
    for (size_t k = WARM_TAPS; k < WARM_TAPS + 2; ++k) {
        int64_t tap = game.tapFrames[k];
        game.RunTo(tap - BEFORE_TAP);
        int shotsBefore = shots;
        allocation_counter::Span counted;
        for (int f = 0; f < BEFORE_TAP + AFTER_TAP && game.LevelFrame() < game.tapFrames[k + 1];
             ++f) {
            game.Frame();
            ++countedFrames;
        }
        newCalls += counted.ThreadNewCalls();
        cCalls += counted.ThreadHeapCalls();
        countedShots += shots - shotsBefore;
    }
    ShootScript::ShotFired().Remove(counter);
    // The counted frames held real shots.
    EXPECT_GE(countedShots, 2);
    EXPECT_GT(countedFrames, 2 * BEFORE_TAP);
    EXPECT_EQ(newCalls, 0) << "operator new calls in " << countedFrames << " frames";
    if (!c.rendered && allocation_counter::COUNTS_C) {
        EXPECT_EQ(cCalls, 0) << "C allocations in " << countedFrames << " frames";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GameFrameAllocationTest,
                         ::testing::Values(Case{"Level3Headless", 3, false}, Case{"Level8Headless", 8, false},
                                           Case{"Level3Rendered", 3, true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
