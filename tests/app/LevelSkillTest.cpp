// The late levels want timing and the body's angle: tapping to a fixed beat, or at random, does not
// get through them; and on every level such tapping comes to an end, won or lost. Each schedule is
// played by the game binary headless, as the replay test does.
#include "GameRuns.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A minute of play: further than any of these schedules gets before it falls or is shot.
constexpr int FRAME_LIMIT = 3000;
constexpr int FIRST_TAP = 30;

struct Schedule {
    std::string name;
    std::vector<int> taps;
};

std::vector<int> EveryKFrames(int k, int until = FRAME_LIMIT, int first = FIRST_TAP) {
    std::vector<int> taps;
    for (int f = first; f < until; f += k) taps.push_back(f);
    return taps;
}

// Gaps a person would leave between taps (0.5 s to 1.2 s), drawn from a fixed seed.
std::vector<int> RandomTaps(unsigned seed, int until = FRAME_LIMIT) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> gap(25, 60);
    std::vector<int> taps;
    for (int f = FIRST_TAP; f < until; f += gap(rng)) taps.push_back(f);
    return taps;
}

std::vector<Schedule> Schedules() {
    std::vector<Schedule> all;
    for (int k : {25, 40, 55, 70}) all.push_back({"every " + std::to_string(k) + " frames", EveryKFrames(k)});
    for (unsigned seed : {7u, 2024u}) all.push_back({"random, seed " + std::to_string(seed), RandomTaps(seed)});
    return all;
}

// Plays the taps as a replay straight in the game scene.
game_runs::GameRun PlaySchedule(const std::string& binary, int level, const std::vector<int>& taps,
                                int frames = FRAME_LIMIT) {
    fs::path file = fs::temp_directory_path() / ("blastback-skill-" + std::to_string(::getpid()) + "-" + std::to_string(level) + ".json");
    nlohmann::json replay;
    replay["taps"] = nlohmann::json::array();
    for (int f : taps) replay["taps"].push_back({{"frame", f}});
    std::ofstream(file) << replay.dump();
    game_runs::GameRun run = game_runs::Play(binary, "--scene Game --level " + std::to_string(level) + " --replay " +
                                                         file.string() + " --until end --frames " +
                                                         std::to_string(frames) + " --json");
    fs::remove(file);
    return run;
}

// Why a level cannot be played here, or nothing when it can.
std::string WhyNotPlayable(int level) {
    if (!fs::exists(fs::path(BLASTBACK_ASSET_DIR) / "Levels" / (std::to_string(level) + ".json")))
        return "no template Levels/" + std::to_string(level) + ".json";
    if (game_runs::FindReleaseBinary().empty())
        return "no release binary: build the release preset (cmake --preset release) "
               "or set BLASTBACK_RELEASE_BINARY";
    return {};
}

class LevelSkillTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelSkillTest, NeitherAFixedBeatNorRandomTapsWins) {
    int level = GetParam();
    const std::string why = WhyNotPlayable(level);
    if (!why.empty()) GTEST_SKIP() << why;
    static const std::string binary = game_runs::FindReleaseBinary();
    for (const Schedule& s : Schedules()) {
        SCOPED_TRACE(s.name);
        game_runs::GameRun run = PlaySchedule(binary, level, s.taps);
        const nlohmann::json& summary = run.summary;
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_TRUE(summary.is_object() && summary.contains("result")) << run.err;
        EXPECT_EQ(summary["level"], level);
        EXPECT_GT(summary["shots"].get<int>(), 0) << "the schedule never fired";
        EXPECT_NE(summary["result"], "won") << summary.dump();
    }
}

// Two minutes of play at the game's 60 frames a second.
constexpr int TWO_MINUTES = 7200;

// Tapping without looking, fast or at random, ends in a win or a loss on every level: the body
// never hangs in the air or lies in place under the taps until the player gives up.
class BlindLevelSkillTest : public ::testing::TestWithParam<int> {};

TEST_P(BlindLevelSkillTest, EndsInAWinOrALossWithinTwoMinutes) {
    int level = GetParam();
    const std::string why = WhyNotPlayable(level);
    if (!why.empty()) GTEST_SKIP() << why;
    static const std::string binary = game_runs::FindReleaseBinary();
    std::vector<Schedule> schedules;
    // The fast beats are the ones that held the body in the air.
    for (int k : {24, 30, 36}) schedules.push_back({"every " + std::to_string(k) + " frames", EveryKFrames(k, TWO_MINUTES)});
    for (unsigned seed : {7u, 2024u}) schedules.push_back({"random, seed " + std::to_string(seed), RandomTaps(seed, TWO_MINUTES)});
    for (const Schedule& s : schedules) {
        SCOPED_TRACE(s.name);
        game_runs::GameRun run = PlaySchedule(binary, level, s.taps, TWO_MINUTES);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_TRUE(run.summary.is_object() && run.summary.contains("result")) << run.err;
        EXPECT_NE(run.summary["result"], "none") << run.summary.dump();
    }
}

// Beats that once went on for the whole two minutes: on level 1's longer strip the body wandered
// back and forth over it; on level 12 its taps held it under the first ground's slab; on 2 and 14
// it bounced about over the first ground; on 3, 5, 7, 12 and 15 it drifted out over the water
// behind the start and back again, until the spike wall stood there.
TEST(BlindBeatTest, TheBeatsThatOnceHungEndInAWinOrALoss) {
    struct Beat {
        int level;
        int period;
        int first;
    };
    const Beat beats[] = {{1, 24, 27}, {1, 24, 33}, {1, 24, 45}, {1, 90, 49}, {1, 90, 94},
                          {2, 90, 94}, {12, 24, 37}, {14, 24, 27}, {3, 24, 27}, {5, 24, 29},
                          {7, 24, 45}, {12, 24, 45}, {15, 24, 29}};
    const std::string why = WhyNotPlayable(1);
    if (!why.empty()) GTEST_SKIP() << why;
    static const std::string binary = game_runs::FindReleaseBinary();
    for (const Beat& b : beats) {
        SCOPED_TRACE("level " + std::to_string(b.level) + ", every " + std::to_string(b.period) + " frames from frame " +
                     std::to_string(b.first));
        game_runs::GameRun run = PlaySchedule(binary, b.level, EveryKFrames(b.period, TWO_MINUTES, b.first), TWO_MINUTES);
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_TRUE(run.summary.is_object() && run.summary.contains("result")) << run.err;
        EXPECT_NE(run.summary["result"], "none") << run.summary.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, BlindLevelSkillTest, ::testing::Range(1, 16),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

INSTANTIATE_TEST_SUITE_P(LateLevels, LevelSkillTest, ::testing::Range(10, 16),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
