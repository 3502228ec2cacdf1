// Level 1 is the first thing a new player sees: whatever their first few taps do, the body stays on
// the course.
#include "GameRuns.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

game_runs::GameRun PlayTaps(const std::vector<int>& taps, int frames) {
    fs::path file = fs::temp_directory_path() / ("blastback-first-" + std::to_string(::getpid()) + ".json");
    nlohmann::json replay;
    replay["taps"] = nlohmann::json::array();
    for (int f : taps) replay["taps"].push_back({{"frame", f}});
    std::ofstream(file) << replay.dump();
    game_runs::GameRun run = game_runs::Play(BLASTBACK_GAME_BINARY, "--scene Game --level 1 --replay " + file.string() +
                                                                        " --until end --frames " + std::to_string(frames) + " --json");
    fs::remove(file);
    return run;
}

TEST(FirstShotsTest, NoFirstTapsOnLevelOneThrowTheBodyOffTheCourse) {
    // Early and late, slow and hurried, in every phase of the spin.
    const std::vector<std::vector<int>> schedules = {
        {30},
        {12, 22, 32, 42, 52},
        {30, 45, 60, 75, 90},
        {30, 50, 70, 90, 110},
        {30, 58, 86, 114, 142},
        {40, 75, 110, 145, 180},
        {30, 33, 36, 39, 42},
        {60, 70, 100, 105, 150},
        {30, 66, 84, 120, 126},
        {90, 130, 150, 200, 215},
        // Schedules that threw the body off the back of the first course.
        {30, 42, 70, 114, 120},
        {53, 58, 111, 171, 207},
        {10, 43, 53, 104, 132},
        {53, 94, 102, 144, 189},
    };
    for (const auto& taps : schedules) {
        std::string name;
        for (int f : taps) name += std::to_string(f) + " ";
        SCOPED_TRACE("taps at " + name);
        game_runs::GameRun run = PlayTaps(taps, taps.back() + 180);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.summary["shots"], static_cast<int>(taps.size()));
        EXPECT_NE(run.summary["result"], "lost") << run.summary.dump();
        ASSERT_TRUE(run.summary.contains("player")) << run.summary.dump();
        EXPECT_GT(run.summary["player"][1].get<double>(), -1.0) << "in the water: " << run.summary.dump();
    }
}

}  // namespace
