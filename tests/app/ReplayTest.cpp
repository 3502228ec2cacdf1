// Plays the stored solutions through the game binary, headless, as a player's taps would.
#include "GameRuns.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int FRAME_LIMIT = 9000;

using game_runs::FindReleaseBinary;
using game_runs::GameRun;
using game_runs::Play;

std::vector<int> StoredSolutions() {
    std::vector<int> levels;
    fs::path dir = fs::path(BLASTBACK_ASSET_DIR) / "Solutions";
    if (!fs::exists(dir)) return levels;
    for (auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".json") levels.push_back(std::stoi(entry.path().stem().string()));
    std::sort(levels.begin(), levels.end());
    return levels;
}

// The frames of a stored solution's taps, in order.
std::vector<int64_t> TapFrames(int level) {
    std::ifstream in(fs::path(BLASTBACK_ASSET_DIR) / "Solutions" / (std::to_string(level) + ".json"));
    nlohmann::json solution = nlohmann::json::parse(in);
    std::vector<int64_t> frames;
    for (const auto& tap : solution.at("taps")) frames.push_back(tap.at("frame").get<int64_t>());
    return frames;
}

std::string Autoplay(int level) {
    return "--autoplay --level " + std::to_string(level) + " --until end --frames " + std::to_string(FRAME_LIMIT) +
           " --json";
}

TEST(ReplayTest, TheFirstThreeLevelsHaveStoredSolutions) {
    auto levels = StoredSolutions();
    for (int level : {1, 2, 3}) EXPECT_NE(std::find(levels.begin(), levels.end(), level), levels.end()) << level;
}

TEST(ReplayTest, EveryStoredSolutionWinsItsLevel) {
    for (int level : StoredSolutions()) {
        GameRun r = Play(BLASTBACK_GAME_BINARY, Autoplay(level));
        ASSERT_EQ(r.status, 0) << "level " << level << ": " << r.err;
        EXPECT_EQ(r.summary["result"], "won") << "level " << level << ": " << r.summary.dump();
        EXPECT_EQ(r.summary["level"], level);
        // --until end stopped the run in the frame of the win, well before the limit.
        EXPECT_LT(r.summary["frames"].get<int>(), FRAME_LIMIT);
        EXPECT_GT(r.summary["shots"].get<int>(), 0);
        // The game's own level clock (what a browser page taps on) counts as the script's: every
        // shot falls on the frame of a tap, in the taps' order.
        auto shotFrames = r.summary["shot_frames"].get<std::vector<int64_t>>();
        auto taps = TapFrames(level);
        EXPECT_EQ(shotFrames.size(), r.summary["shots"].get<size_t>()) << "level " << level;
        auto next = taps.begin();
        for (int64_t frame : shotFrames) {
            next = std::find(next, taps.end(), frame);
            ASSERT_NE(next, taps.end()) << "level " << level << ": a shot at level frame " << frame << " is at no tap";
            ++next;
        }
    }
}

TEST(ReplayTest, TheSameReplayEndsTheSameWayTwice) {
    auto levels = StoredSolutions();
    ASSERT_FALSE(levels.empty());
    int level = levels.back();
    GameRun a = Play(BLASTBACK_GAME_BINARY, Autoplay(level));
    GameRun b = Play(BLASTBACK_GAME_BINARY, Autoplay(level));
    for (const char* key : {"frames", "coins", "result", "shots", "level_coins", "progress"})
        EXPECT_EQ(a.summary[key], b.summary[key]) << key;
}

TEST(ReplayTest, ADevAndAReleaseBuildPlayTheSameReplayAlike) {
    std::string release;
    if (const char* env = std::getenv("BLASTBACK_RELEASE_BINARY")) release = env;
    if (release.empty()) release = FindReleaseBinary();
    if (release.empty() || !fs::exists(release))
        GTEST_SKIP() << "no release binary: build the release preset with -DBLASTBACK_BIN_DIR=build/release/bin "
                        "or set BLASTBACK_RELEASE_BINARY";
    for (int level : StoredSolutions()) {
        GameRun dev = Play(BLASTBACK_GAME_BINARY, Autoplay(level));
        GameRun rel = Play(release, Autoplay(level));
        for (const char* key : {"frames", "coins", "result", "shots", "progress"})
            EXPECT_EQ(dev.summary[key], rel.summary[key]) << "level " << level << ": " << key;
    }
}

TEST(ReplayTest, LevelFlagStoresTheLevelBeforeTheGameStarts) {
    GameRun r = Play(BLASTBACK_GAME_BINARY, "--level 2 --frames 200 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.summary["level"], 2);
    EXPECT_EQ(r.summary["scene"], "Game");
    EXPECT_EQ(r.summary["result"], "none");
}

// The game binary beside an asset folder of its own: the shipped assets without level 3's template
// and solution.
fs::path GameWithoutLevelThree() {
    fs::path dir = fs::temp_directory_path() / ("blastback-no-level-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "assets");
    std::error_code ec;
    fs::create_hard_link(BLASTBACK_GAME_BINARY, dir / "blastback", ec);
    if (ec) fs::copy_file(BLASTBACK_GAME_BINARY, dir / "blastback");
    for (const auto& entry : fs::directory_iterator(BLASTBACK_ASSET_DIR)) {
        std::string name = entry.path().filename().string();
        if (name != "Levels" && name != "Solutions") {
            fs::create_directory_symlink(entry.path(), dir / "assets" / name);
            continue;
        }
        fs::create_directories(dir / "assets" / name);
        for (const auto& file : fs::directory_iterator(entry.path()))
            if (file.path().filename() != "3.json") fs::create_symlink(file.path(), dir / "assets" / name / file.path().filename());
    }
    return dir;
}

TEST(ReplayTest, ALevelWithoutItsTemplateOrSolutionIsAClearError) {
    fs::path dir = GameWithoutLevelThree();
    std::string binary = (dir / "blastback").string();
    // The course is placed when the level starts, after the menu's play, which a scripted run presses.
    fs::path noTaps = dir / "no-taps.json";
    std::ofstream(noTaps) << "{\"taps\": []}";
    GameRun missing = Play(binary, "--level 3 --replay " + noTaps.string() + " --frames 200 --json");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("Levels/3"), std::string::npos) << missing.err;
    GameRun unsolved = Play(binary, "--autoplay --level 3 --frames 200");
    EXPECT_EQ(unsolved.status, 2);
    EXPECT_NE(unsolved.err.find("solution"), std::string::npos) << unsolved.err;
    fs::remove_all(dir);
    // A level beyond the last is no level at all: refused before the game starts.
    GameRun beyond = Play(BLASTBACK_GAME_BINARY, "--level 99 --frames 200 --json");
    EXPECT_EQ(beyond.status, 2);
    EXPECT_NE(beyond.err.find("--level"), std::string::npos) << beyond.err;
}

TEST(ReplayTest, AReplayFileWithoutPositionsPlaysAtTheScreenCentre) {
    auto levels = StoredSolutions();
    ASSERT_FALSE(levels.empty());
    int level = levels.front();
    GameRun autoplay = Play(BLASTBACK_GAME_BINARY, Autoplay(level));
    std::string path = (fs::path(BLASTBACK_ASSET_DIR) / "Solutions" / (std::to_string(level) + ".json")).string();
    // A solution counts frames from the level's start: straight in the game scene that is the run's start.
    GameRun replay = Play(BLASTBACK_GAME_BINARY, "--scene Game --replay " + path + " --level " + std::to_string(level) +
                                                 " --until end --frames " + std::to_string(FRAME_LIMIT) + " --json");
    GameRun direct = Play(BLASTBACK_GAME_BINARY, "--scene Game " + Autoplay(level));
    EXPECT_EQ(replay.summary["result"], "won");
    EXPECT_EQ(replay.summary["frames"], direct.summary["frames"]);
}

TEST(ReplayTest, ASolutionPlaysTheSameFromThePreloaderAsStraightInTheGameScene) {
    // How the run began is the same for every level: the first and the last stored one show it.
    auto stored = StoredSolutions();
    ASSERT_FALSE(stored.empty());
    for (int level : {stored.front(), stored.back()}) {
        SCOPED_TRACE(level);
        GameRun viaPreloader = Play(BLASTBACK_GAME_BINARY, Autoplay(level));
        GameRun direct = Play(BLASTBACK_GAME_BINARY, "--scene Game " + Autoplay(level));
        EXPECT_EQ(viaPreloader.summary["result"], direct.summary["result"]);
        EXPECT_EQ(viaPreloader.summary["coins"], direct.summary["coins"]);
        EXPECT_EQ(viaPreloader.summary["shots"], direct.summary["shots"]);
        EXPECT_EQ(viaPreloader.summary["player"], direct.summary["player"]);
        // The preloader only adds its own frames in front.
        EXPECT_GT(viaPreloader.summary["frames"].get<int>(), direct.summary["frames"].get<int>());
    }
}

TEST(ReplayTest, PlayingOnThroughTheWinScreensNextStartsTheNextLevelWithBothNumbersStored) {
    // Level 1's solution wins, the win screen's Next stores both numberings and reloads the scene,
    // and the run stops as the level shown as 2 starts on course 2.
    GameRun r = Play(BLASTBACK_GAME_BINARY, "--autoplay --level 1 --until level 2 --frames " + std::to_string(FRAME_LIMIT) + " --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.summary["level"], 2);
    EXPECT_EQ(r.summary["shown_level"], 2);
    EXPECT_EQ(r.summary["result"], "none");
    EXPECT_LT(r.summary["frames"].get<int>(), FRAME_LIMIT);
}

}  // namespace
