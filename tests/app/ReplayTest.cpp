// Plays the stored solutions through the game binary, headless, as a player's taps would.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int FRAME_LIMIT = 9000;

struct GameRun {
    int status = -1;
    std::string out, err;
    nlohmann::json summary;
};

GameRun Play(const std::string& binary, const std::string& args) {
    static int counter = 0;
    fs::path dir = fs::temp_directory_path() / ("blastback-replay-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(dir);
    std::string errFile = (dir / "stderr.txt").string();
    std::string cmd = binary + " --headless --data-dir " + (dir / "data").string() + " " + args + " 2>" + errFile;
    GameRun r;
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (fgets(buf.data(), buf.size(), pipe)) r.out += buf.data();
        int raw = pclose(pipe);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::ifstream e(errFile);
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    auto end = r.out.find_last_of('}');
    auto start = r.out.rfind('{', end);
    while (start != std::string::npos && start > 0 && r.out[start - 1] != '\n') start = r.out.rfind('{', start - 1);
    if (end != std::string::npos && start != std::string::npos)
        r.summary = nlohmann::json::parse(r.out.substr(start, end - start + 1), nullptr, false);
    fs::remove_all(dir);
    return r;
}

std::vector<int> StoredSolutions() {
    std::vector<int> levels;
    fs::path dir = fs::path(BLASTBACK_ASSET_DIR) / "Solutions";
    if (!fs::exists(dir)) return levels;
    for (auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".json") levels.push_back(std::stoi(entry.path().stem().string()));
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::string Autoplay(int level) {
    return "--autoplay --level " + std::to_string(level) + " --until end --frames " + std::to_string(FRAME_LIMIT) +
           " --json";
}

// The game binary of a release build tree under build/, found through the tree's CMake cache.
std::string FindReleaseBinary() {
    fs::path builds = fs::path(BLASTBACK_ASSET_DIR).parent_path() / "build";
    std::error_code ec;
    if (!fs::exists(builds, ec)) return "";
    std::vector<fs::path> trees;
    for (auto& entry : fs::directory_iterator(builds, ec)) trees.push_back(entry.path());
    std::sort(trees.begin(), trees.end());
    for (const fs::path& tree : trees) {
        std::ifstream cache(tree / "CMakeCache.txt");
        std::string line, binDir;
        bool release = false;
        while (std::getline(cache, line)) {
            if (line == "CMAKE_BUILD_TYPE:STRING=Release") release = true;
            if (line.rfind("BLASTBACK_BIN_DIR:PATH=", 0) == 0) binDir = line.substr(line.find('=') + 1);
        }
        fs::path binary = fs::path(binDir) / "blastback";
        if (release && !binDir.empty() && fs::exists(binary, ec) && binary != fs::path(BLASTBACK_GAME_BINARY))
            return binary.string();
    }
    return "";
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

TEST(ReplayTest, ALevelWithoutItsTemplateOrSolutionIsAClearError) {
    GameRun missing = Play(BLASTBACK_GAME_BINARY, "--level 99 --frames 200 --json");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("Levels/99"), std::string::npos) << missing.err;
    GameRun unsolved = Play(BLASTBACK_GAME_BINARY, "--autoplay --level 99 --frames 200");
    EXPECT_EQ(unsolved.status, 2);
    EXPECT_NE(unsolved.err.find("solution"), std::string::npos) << unsolved.err;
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

}  // namespace
