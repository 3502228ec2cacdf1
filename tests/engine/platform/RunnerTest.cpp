/*
 * Takes each run mode through the same life: create, start, look at what the runner owns, then
 * three frames of BeginFrame and EndFrame. A ModeCase states what the mode should have, and the
 * frame times are checked as real or fixed to match.
 */
#include "engine/core/Engine.h"
#include "engine/input/IInputSource.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/Runner.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

struct ModeCase {
    RunMode mode;
    bool drawn;        // has a GL context
    bool interactive;  // devices and sound
};

class RunnerTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RunnerTest, EachModeOwnsWhatItNeedsAndNothingElse) {
    const ModeCase& c = GetParam();
    // A window needs an X11 or Wayland display. The check comes before the runner is made, so a
    // machine without one skips the case and does not fail it.
    if (c.mode == RunMode::Window && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "no display for a window";
    // Width and height differ, so mixing them up would show in the context's size.
    auto runner = Runner::Create(c.mode, 64, 96);
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->Mode(), c.mode);
    std::string error;
    ASSERT_TRUE(runner->Start(error)) << error;
    EXPECT_EQ(runner->Context() != nullptr, c.drawn);
    if (runner->Context()) {
        EXPECT_EQ(runner->Context()->Width(), 64);
        EXPECT_EQ(runner->Context()->Height(), 96);
    }
    EXPECT_EQ(runner->Interactive(), c.interactive);
    // An input source is required in all modes, including those with no devices.
    EXPECT_NE(runner->CreateInputSource(), nullptr);
    Engine eng;
    for (int frame = 0; frame < 3; ++frame) {
        // A value that the checks below reject, so a BeginFrame that leaves dt unset is caught.
        float dt = -1;
        ASSERT_TRUE(runner->BeginFrame(eng, frame, dt));
        if (c.interactive) {
            EXPECT_GE(dt, 0.f);
            // Real frame times are capped at a third of a second, so a long stall does not reach
            // the game as one huge step.
            EXPECT_LE(dt, 1.f / 3.f);
        } else {
            // Runs without a player repeat exactly: every frame takes the same time.
            EXPECT_EQ(dt, FIXED_FRAME_TIME);
        }
        runner->EndFrame();
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RunnerTest,
                         ::testing::Values(ModeCase{RunMode::Headless, false, false},
                                           ModeCase{RunMode::Offscreen, true, false},
                                           ModeCase{RunMode::Window, true, true}),
                         [](const auto& info) {
                             // There is no default label, so a compiler that checks enum switches
                             // can point out a mode added later. Headless leaves the switch for
                             // the final return, which gives the lambda a result on all paths.
                             switch (info.param.mode) {
                                 case RunMode::Window: return std::string("Window");
                                 case RunMode::Offscreen: return std::string("Offscreen");
                                 case RunMode::Headless: break;
                             }
                             return std::string("Headless");
                         });

}  // namespace
