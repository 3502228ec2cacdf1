#include "GameRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lines the demo's tap targets log, in the order they came.
std::vector<std::string> DemoLines(const std::string& err) {
    std::vector<std::string> lines;
    size_t at = 0;
    while ((at = err.find("Demo: ", at)) != std::string::npos) {
        size_t end = err.find('\n', at);
        lines.push_back(err.substr(at + 6, end - at - 6));
        at = end;
    }
    return lines;
}

TEST(DemoSceneTest, ScriptedTapsReachTheDetectorsHeadless) {
    auto run = game_runs::Play(BLASTBACK_GAME_BINARY, std::string("--scene Demo --frames 200 --json --replay ") +
                                                          BLASTBACK_TEST_FIXTURES + "/camera_input/demo_replay.json");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.summary.value("scene", ""), "Demo");
    // A tap on each square (the second one held: still one tap), then one touch through the
    // three stacked cubes: every one along the ray, nearest first.
    std::vector<std::string> lines = DemoLines(run.err);
    ASSERT_EQ(lines.size(), 5u) << run.err;
    EXPECT_EQ(lines[0], "Amber: 2D tap #1");
    EXPECT_EQ(lines[1], "Mint: 2D tap #1");
    EXPECT_EQ(lines[2].rfind("Near Cube: 3D touch", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("Middle Cube: 3D touch", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4].rfind("Far Cube: 3D touch", 0), 0u) << lines[4];
}

}  // namespace
