// The real game, headless and rendered off-screen, playing a level's stored solution: from the first
// shot after the level's load on, frames between shots and the frames of a shot (the tap, the pooled
// rocket flying out, its blast, the contacts and reports) take nothing from the heap, whatever was
// played before; only frames that make objects may. Headless counts every allocation, the C ones too (Bullet's, outside the
// address sanitizer); rendered counts the game's and engine's C++ ones, since the GL driver keeps
// its own heap.
#define ALLOCATION_COUNTER_REPLACES_ALLOCATORS
#include "../../AllocationCounter.h"

#include "../../../bench/HeadlessGame.h"

#include "combat/destruction/DestructiblePartsClearTimer.h"
#include "combat/destruction/DestructionItemController.h"
#include "combat/shooter/ShootScript.h"
#include "engine/core/ObjectQueries.h"
#include "engine/platform/OffscreenRenderer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "level/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

struct Case {
    const char* name;
    int level;
    bool rendered;
    // Taps of the solution played before the two counted ones.
    size_t warmTaps;
    // No counted frame makes objects either, so every one of them is counted.
    bool noneMade;
};

class GameFrameAllocationTest : public ::testing::TestWithParam<Case> {};

// Frames counted from a few before a tap until its blast has settled.
constexpr int BEFORE_TAP = 10;
constexpr int AFTER_TAP = 40;

// Frames in which objects are made (a prop broken into debris) may allocate; every other frame,
// pooled rockets, blasts and effects taken and put back included, takes nothing from the heap,
// from the first shot after the level's load on.
TEST_P(GameFrameAllocationTest, FramesBetweenAndOfShotsAllocateNothing) {
    if (allocation_counter::UNDER_SANITIZER) GTEST_SKIP() << "the sanitizer's build keeps no frames or blocks";
    const Case& c = GetParam();
    std::unique_ptr<OffscreenRenderer> renderer;
    if (c.rendered) {
        std::string error;
        renderer = OffscreenRenderer::Create(270, 480, error);
        ASSERT_TRUE(renderer) << error;
        // The software GL driver compiles each draw state the first time it meets it, with
        // operator new inside the draw call. A first run through the same frames leaves those
        // compiled in this context, so the counted run shows what the game and engine take.
        bench::HeadlessGame warm(c.level, false);
        renderer->Attach(*warm.eng);
        size_t last = std::min(c.warmTaps + 8, warm.tapFrames.size() - 1);
        warm.RunTo(warm.tapFrames[last] + AFTER_TAP);
    }
    bench::HeadlessGame game(c.level, !c.rendered);
    if (renderer) renderer->Attach(*game.eng);
    ASSERT_GT(game.tapFrames.size(), c.warmTaps + 2) << "level " << c.level << " needs a longer solution";
    int shots = 0;
    NotificationHandle counter = ShootScript::ShotFired().Add([&shots] { ++shots; });
    // Two counted taps, each from a few frames before it until its blast is over.
    long long newCalls = 0, cCalls = 0;
    int countedShots = 0, countedFrames = 0, makingFrames = 0;
    int countedWindows = 0;
    for (size_t k = c.warmTaps; countedWindows < 2 && k + 1 < game.tapFrames.size(); ++k) {
        int64_t tap = game.tapFrames[k];
        game.RunTo(tap - BEFORE_TAP);
        int shotsBefore = shots;
        long long windowNews = 0, windowHeap = 0;
        int windowFrames = 0, windowMaking = 0;
        for (int f = 0; f < BEFORE_TAP + AFTER_TAP && game.LevelFrame() < game.tapFrames[k + 1]; ++f) {
            int32_t newest = game.eng->NewestObjectId();
            allocation_counter::Span counted;
            game.Frame();
            long long frameNews = counted.ThreadNewCalls(), frameHeap = counted.ThreadHeapCalls();
            if (game.eng->NewestObjectId() != newest) {
                ++windowMaking;
                continue;
            }
            windowNews += frameNews;
            windowHeap += frameHeap;
            ++windowFrames;
        }
        // Where every frame is to count, a tap whose frames make objects (a coin picked up, a prop
        // broken) says nothing about the others: the next tap's are counted instead.
        if (c.noneMade && windowMaking > 0) continue;
        newCalls += windowNews;
        cCalls += windowHeap;
        countedFrames += windowFrames;
        makingFrames += windowMaking;
        countedShots += shots - shotsBefore;
        ++countedWindows;
    }
    ASSERT_EQ(countedWindows, 2) << "level " << c.level << ": no two taps from tap " << c.warmTaps
                                 << " on whose frames nothing is made";
    ShootScript::ShotFired().Remove(counter);
    // The counted frames held real shots, and few frames made anything.
    EXPECT_GE(countedShots, 2);
    EXPECT_GT(countedFrames, 2 * BEFORE_TAP);
    EXPECT_LE(makingFrames, c.noneMade ? 0 : 4);
    EXPECT_EQ(newCalls, 0) << "operator new calls in " << countedFrames << " frames";
    if (!c.rendered && allocation_counter::COUNTS_C) {
        EXPECT_EQ(cCalls, 0) << "C allocations in " << countedFrames << " frames";
    }
}

// A prop's debris is made with the level and kept until the break: the frame of the break (the
// debris taken, handed its material, woken into the physics world and thrown, the prop destroyed)
// and the frame of its clear 7 s later make no object and take nothing from the heap, C
// allocations included.
TEST(DebrisAllocationTest, FramesThatBreakAPropOrClearItsDebrisAllocateNothing) {
    if (allocation_counter::UNDER_SANITIZER) GTEST_SKIP() << "the sanitizer's build keeps no frames or blocks";
    bench::HeadlessGame game(3);
    ASSERT_FALSE(game.tapFrames.empty());
    game.RunTo(game.tapFrames[0]);
    size_t props = FindObjectsOfType<DestructionItemController>().size();
    size_t piles = 0;
    int breaks = 0, clears = 0;
    long long newCalls = 0, cCalls = 0;
    // Past the clear of the debris of the second break.
    for (int frame = 0; frame < 1300 && (breaks < 2 || clears < 2); ++frame) {
        int32_t newest = game.eng->NewestObjectId();
        allocation_counter::Span counted;
        game.Frame();
        long long frameNews = counted.ThreadNewCalls(), frameHeap = counted.ThreadHeapCalls();
        bool made = game.eng->NewestObjectId() != newest;
        size_t nowProps = FindObjectsOfType<DestructionItemController>().size();
        size_t nowPiles = FindObjectsOfType<DestructiblePartsClearTimer>().size();
        bool broke = nowProps < props, cleared = nowPiles < piles;
        props = nowProps;
        piles = nowPiles;
        if (!broke && !cleared) continue;
        EXPECT_FALSE(made) << "frame " << game.LevelFrame() << " made objects";
        breaks += broke;
        clears += cleared;
        newCalls += frameNews;
        cCalls += frameHeap;
    }
    EXPECT_GE(breaks, 2);
    EXPECT_GE(clears, 2);
    EXPECT_EQ(newCalls, 0) << "operator new calls in " << breaks << " breaks and " << clears << " clears";
    if (allocation_counter::COUNTS_C) {
        EXPECT_EQ(cCalls, 0) << "C allocations in " << breaks << " breaks and " << clears << " clears";
    }
}

// Tap schedules a player could take, other than the stored solutions, that once met allocations
// in frames making nothing: a coin's chime, the coin counter laid out again with one more digit,
// a digit drawn for the first time, the first round body to cast a shadow, a texture drawn for the
// first time. Every frame from the first shot to `until` is counted; rendered, operator new only.
struct Schedule {
    const char* name;
    int level;
    std::vector<int64_t> taps;
    int64_t until;
    bool rendered;
};

class OtherScheduleAllocationTest : public ::testing::TestWithParam<Schedule> {};

TEST_P(OtherScheduleAllocationTest, FramesAfterTheFirstShotThatMakeNothingAllocateNothing) {
    if (allocation_counter::UNDER_SANITIZER) GTEST_SKIP() << "the sanitizer's build keeps no frames or blocks";
    const Schedule& s = GetParam();
    std::unique_ptr<OffscreenRenderer> renderer;
    if (s.rendered) {
        std::string error;
        renderer = OffscreenRenderer::Create(270, 480, error);
        ASSERT_TRUE(renderer) << error;
        // A first run through the same frames: the software GL driver compiles its draw states
        // with operator new (see above).
        bench::HeadlessGame warm(s.level, s.taps, false);
        renderer->Attach(*warm.eng);
        warm.RunTo(s.until);
    }
    bench::HeadlessGame game(s.level, s.taps, !renderer);
    if (renderer) renderer->Attach(*game.eng);
    int shots = 0;
    NotificationHandle counter = ShootScript::ShotFired().Add([&shots] { ++shots; });
    long long newCalls = 0, cCalls = 0;
    int countedFrames = 0;
    std::string offending;
    while (game.LevelFrame() < s.until) {
        int32_t newest = game.eng->NewestObjectId();
        bool counting = shots > 0;
        allocation_counter::Span counted;
        game.Frame();
        long long frameNews = counted.ThreadNewCalls(), frameHeap = counted.ThreadHeapCalls();
        if (!counting || game.eng->NewestObjectId() != newest) continue;
        ++countedFrames;
        bool countsC = allocation_counter::COUNTS_C && !renderer;
        if (frameNews == 0 && (frameHeap == 0 || !countsC)) continue;
        newCalls += frameNews;
        cCalls += countsC ? frameHeap : 0;
        offending += " " + std::to_string(game.LevelFrame());
    }
    ShootScript::ShotFired().Remove(counter);
    auto* manager = FindObjectOfType<GameManager>();
    ASSERT_TRUE(manager);
    // The schedule still plays on through the counted frames: no panel of a won or lost level.
    EXPECT_EQ(manager->LevelResult(), GameManager::Result::None);
    EXPECT_GE(shots, 4);
    EXPECT_GT(countedFrames, static_cast<int>(s.until) / 2);
    EXPECT_EQ(newCalls, 0) << "operator new calls in frames" << offending;
    if (allocation_counter::COUNTS_C) {
        EXPECT_EQ(cCalls, 0) << "C allocations in frames" << offending;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, OtherScheduleAllocationTest,
    ::testing::Values(
        // Seeded taps at 30 to 90 frames (8 allocations at frame 479 once).
        Schedule{"Level3HumanRhythm", 3, {17, 83, 171, 221, 284, 356, 404, 489, 569}, 560, false},
        // The stored solution with its taps a few frames off (8 allocations at frame 277 once).
        Schedule{"Level8Jittered", 8, {9, 55, 159, 184, 205, 290, 346}, 330, false},
        // Seeded taps: the first sphere to cast a shadow, at frame 993 (55 allocations once).
        Schedule{"Level1FirstRoundShadow",
                 1,
                 {11, 67, 145, 211, 248, 288, 332, 401, 461, 494, 542, 578, 630, 699, 738, 785, 847, 898, 968, 1007, 1091},
                 1010,
                 false},
        // Level 1's solution drawn off-screen: a texture met for the first time at frame 206 (2
        // operator new calls once).
        Schedule{"Level1StoredRendered", 1, {12, 54, 160, 234, 297}, 340, true}),
    [](const ::testing::TestParamInfo<Schedule>& info) { return std::string(info.param.name); });

// The frame a level ends (the progress saved, the panel shown, its fades and pulses and the
// resume countdown started, the statistics and ads told) makes no object and takes nothing from
// the heap; so do the frames after it while the panel comes in (its labels laid out and drawn for
// the first time), for `panelFrames`.
struct Ending {
    const char* name;
    int level;
    // Empty: the stored solution.
    std::vector<int64_t> taps;
    GameManager::Result result;
    int panelFrames;
};

class LevelEndAllocationTest : public ::testing::TestWithParam<Ending> {};

TEST_P(LevelEndAllocationTest, TheEndFrameAndThePanelFramesAllocateNothing) {
    if (allocation_counter::UNDER_SANITIZER) GTEST_SKIP() << "the sanitizer's build keeps no frames or blocks";
    const Ending& e = GetParam();
    std::unique_ptr<bench::HeadlessGame> made =
        e.taps.empty() ? std::make_unique<bench::HeadlessGame>(e.level) : std::make_unique<bench::HeadlessGame>(e.level, e.taps);
    bench::HeadlessGame& game = *made;
    // A player who has won before: the coins are stored already. The first win ever adds the key,
    // and a store may well take room for a new key.
    PlayerPrefs::SetInt(GameManager::COIN_KEY, PlayerPrefs::GetInt(GameManager::COIN_KEY, 0));
    int shots = 0;
    NotificationHandle counter = ShootScript::ShotFired().Add([&shots] { ++shots; });
    long long newCalls = 0, cCalls = 0;
    int64_t endFrame = -1;
    int panelCounted = 0;
    std::string offending;
    for (int guard = 0; guard < 4000 && (endFrame < 0 || game.LevelFrame() < endFrame + e.panelFrames); ++guard) {
        auto* manager = FindObjectOfType<GameManager>();
        if (!manager) {
            game.Frame();  // the menu, before the level's scene
            continue;
        }
        int32_t newest = game.eng->NewestObjectId();
        allocation_counter::Span counted;
        game.Frame();
        long long frameNews = counted.ThreadNewCalls(), frameHeap = counted.ThreadHeapCalls();
        if (endFrame < 0) {
            if (manager->LevelResult() == GameManager::Result::None) continue;
            endFrame = game.LevelFrame();
            EXPECT_EQ(manager->LevelResult(), e.result);
            EXPECT_EQ(game.eng->NewestObjectId(), newest) << "the end frame made objects";
        } else if (game.eng->NewestObjectId() != newest) {
            continue;
        } else {
            ++panelCounted;
        }
        if (frameNews == 0 && (frameHeap == 0 || !allocation_counter::COUNTS_C)) continue;
        newCalls += frameNews;
        cCalls += frameHeap;
        offending += " " + std::to_string(game.LevelFrame()) + (game.LevelFrame() == endFrame ? " (the end)" : "");
    }
    ShootScript::ShotFired().Remove(counter);
    ASSERT_GE(endFrame, 0) << "the level did not end";
    EXPECT_GE(shots, 4);
    EXPECT_GE(panelCounted, e.panelFrames / 2);
    EXPECT_EQ(newCalls, 0) << "operator new calls in frames" << offending;
    if (allocation_counter::COUNTS_C) {
        EXPECT_EQ(cCalls, 0) << "C allocations in frames" << offending;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, LevelEndAllocationTest,
    ::testing::Values(
        // The stored solution: the win panel, the progress saved (23 allocations in the end frame
        // once, 58 in the panel's first frames).
        Ending{"Level1Won", 1, {}, GameManager::Result::Won, 120},
        Ending{"Level3Won", 3, {}, GameManager::Result::Won, 120},
        // Coins still flying when the bonus cube pays: they are found and stopped (12 once).
        Ending{"Level9Won", 9, {}, GameManager::Result::Won, 120},
        // Seeded taps at 30 to 90 frames until a fall into a gap: the loss panel, its resume offer
        // and countdown (10 allocations in the end frame once). Level 1's seeded taps now end at the
        // spike wall behind the start.
        Ending{"Level2Lost", 2, {11, 80, 126, 203, 255, 335, 409, 499, 582, 659, 730, 819}, GameManager::Result::Lost, 0}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Levels, GameFrameAllocationTest,
                         ::testing::Values(Case{"Level3Headless", 3, false, 16, true}, Case{"Level8Headless", 8, false, 16, true},
                                           Case{"Level3Rendered", 3, true, 16, true},
                                           // Right after the load: the first taps, the first rockets out of their
                                           // pool. Not rendered: the software GL driver compiles its shader variants
                                           // in the first frames that need them, with operator new.
                                           Case{"Level3HeadlessFirstShots", 3, false, 0, false},
                                           Case{"Level8HeadlessFirstShots", 8, false, 0, false},
                                           // Any warm-up in between.
                                           Case{"Level3HeadlessAfterOneTap", 3, false, 1, false},
                                           Case{"Level3HeadlessAfterFourTaps", 3, false, 4, false},
                                           Case{"Level8HeadlessAfterEightTaps", 8, false, 8, false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
