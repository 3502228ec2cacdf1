// The late levels want timing and the body's angle: tapping to a fixed beat, or at random, does not
// get through them. Each schedule is played by the game binary headless, as the replay test does.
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

std::vector<int> EveryKFrames(int k) {
    std::vector<int> taps;
    for (int f = FIRST_TAP; f < FRAME_LIMIT; f += k) taps.push_back(f);
    return taps;
}

// Gaps a person would leave between taps (0.5 s to 1.2 s), drawn from a fixed seed.
std::vector<int> RandomTaps(unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> gap(25, 60);
    std::vector<int> taps;
    for (int f = FIRST_TAP; f < FRAME_LIMIT; f += gap(rng)) taps.push_back(f);
    return taps;
}

std::vector<Schedule> Schedules() {
    std::vector<Schedule> all;
    for (int k : {25, 40, 55, 70}) all.push_back({"every " + std::to_string(k) + " frames", EveryKFrames(k)});
    for (unsigned seed : {7u, 2024u}) all.push_back({"random, seed " + std::to_string(seed), RandomTaps(seed)});
    return all;
}

// A release build's binary: these are long runs, and a debug build plays them several times slower.
std::string ReleaseBinary() {
    if (const char* env = std::getenv("BLASTBACK_RELEASE_BINARY")) return fs::exists(env) ? env : "";
    fs::path builds = fs::path(BLASTBACK_ASSET_DIR).parent_path() / "build";
    std::error_code ec;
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
        if (release && !binDir.empty() && fs::exists(binary, ec)) return binary.string();
    }
    return "";
}

nlohmann::json PlaySchedule(const std::string& binary, int level, const std::vector<int>& taps, int& status, std::string& err) {
    fs::path dir = fs::temp_directory_path() / ("blastback-skill-" + std::to_string(::getpid()) + "-" + std::to_string(level));
    fs::create_directories(dir);
    nlohmann::json replay;
    replay["taps"] = nlohmann::json::array();
    for (int f : taps) replay["taps"].push_back({{"frame", f}});
    std::ofstream(dir / "taps.json") << replay.dump();
    std::string cmd = binary + " --headless --data-dir " + (dir / "data").string() +
                      " --scene Game --level " + std::to_string(level) + " --replay " + (dir / "taps.json").string() +
                      " --until end --frames " + std::to_string(FRAME_LIMIT) + " --json 2>" + (dir / "err.txt").string();
    std::string out;
    status = -1;
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (fgets(buf.data(), buf.size(), pipe)) out += buf.data();
        int raw = pclose(pipe);
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::ifstream e(dir / "err.txt");
    err.assign(std::istreambuf_iterator<char>(e), {});
    fs::remove_all(dir);
    // The summary is the last line that is a JSON object.
    nlohmann::json summary;
    size_t end = out.size();
    while (end > 0) {
        size_t start = out.rfind('\n', end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        if (out[start] == '{') {
            summary = nlohmann::json::parse(out.substr(start, end - start), nullptr, false);
            break;
        }
        if (start == 0) break;
        end = start - 1;
    }
    return summary;
}

class LevelSkillTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelSkillTest, NeitherAFixedBeatNorRandomTapsWins) {
    int level = GetParam();
    if (!fs::exists(fs::path(BLASTBACK_ASSET_DIR) / "Levels" / (std::to_string(level) + ".json")))
        GTEST_SKIP() << "no template Levels/" << level << ".json";
    static const std::string binary = ReleaseBinary();
    if (binary.empty())
        GTEST_SKIP() << "no release binary: build the release preset (cmake --preset release) "
                        "or set BLASTBACK_RELEASE_BINARY";
    for (const Schedule& s : Schedules()) {
        SCOPED_TRACE(s.name);
        int status = 0;
        std::string err;
        nlohmann::json summary = PlaySchedule(binary, level, s.taps, status, err);
        ASSERT_EQ(status, 0) << err;
        ASSERT_TRUE(summary.is_object() && summary.contains("result")) << err;
        EXPECT_EQ(summary["level"], level);
        EXPECT_GT(summary["shots"].get<int>(), 0) << "the schedule never fired";
        EXPECT_NE(summary["result"], "won") << summary.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(LateLevels, LevelSkillTest, ::testing::Range(10, 16),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
