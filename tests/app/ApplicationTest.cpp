// Runs the game binary as a user would, headless.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

struct RunResult {
    int status = -1;
    std::string out;
};

// Runs `binary` (the game by default); stderr is kept in the output when asked.
RunResult RunGame(const std::string& args, const std::string& binary = BLASTBACK_GAME_BINARY, bool withStderr = false) {
    static int counter = 0;
    std::string dataDir = (std::filesystem::temp_directory_path() /
                           ("blastback-app-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                              .string();
    std::string cmd = binary + " --data-dir " + dataDir + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) r.out += buf.data();
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::filesystem::remove_all(dataDir);
    return r;
}

nlohmann::json LastJsonLine(const std::string& out) {
    auto end = out.find_last_not_of('\n');
    auto start = out.rfind('\n', end);
    std::string line = out.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
    return nlohmann::json::parse(line);
}

TEST(ApplicationTest, UnknownSceneIsReportedWithExitStatusTwo) {
    RunResult r = RunGame("--headless --frames 5 --json --scene NoSuchScene");
    EXPECT_EQ(r.status, 2);
}

TEST(ApplicationTest, BadSceneFileIsReportedByFileAndPlaceWithExitStatusTwo) {
    // The game beside an asset folder of its own: the shipped assets and one bad scene.
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("blastback-bad-scene-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "assets" / "Scenes");
    std::error_code ec;
    fs::create_hard_link(BLASTBACK_GAME_BINARY, dir / "blastback", ec);
    if (ec) fs::copy_file(BLASTBACK_GAME_BINARY, dir / "blastback");
    for (const auto& entry : fs::directory_iterator(BLASTBACK_ASSET_DIR))
        if (entry.path().filename() != "Scenes") fs::create_directory_symlink(entry.path(), dir / "assets" / entry.path().filename());
    std::string deep;
    for (int i = 0; i < 6000; ++i) deep += "{\"name\": \"n\", \"children\": [";
    deep += "{}";
    for (int i = 0; i < 6000; ++i) deep += "]}";
    struct Case {
        std::string object;
        std::string place;
    };
    const Case cases[] = {
        {R"({"name": "A", "position": [1e999, 0, 0]})", "Scenes/Bad.json: /objects/0/position/0: not valid JSON"},
        {R"({"name": "A", "position": [0, 1e39, 0]})", "Scenes/Bad.json: /objects/0/position/1: number 1e+39"},
        {"{\"name\": \"\xFF\"}", "Scenes/Bad.json: /objects/0/name: not valid JSON"},
        {deep, "Scenes/Bad.json: /objects/0/children/0/children/0/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        std::ofstream(dir / "assets" / "Scenes" / "Bad.json", std::ios::trunc) << "{\"objects\": [" << c.object << "]}";
        RunResult r = RunGame("--headless --frames 5 --scene Bad", (dir / "blastback").string(), true);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.out.find("blastback: " + c.place), std::string::npos) << r.out.substr(0, 2000);
    }
    fs::remove_all(dir);
}

TEST(ApplicationTest, BadCommandLineIsRefused) {
    for (const char* args : {"--frames -3", "--window 12", "--screenshot nope", "--headless --offscreen"})
        EXPECT_NE(RunGame(args).status, 0) << args;
}

TEST(ApplicationTest, BadReplayFileIsReportedWithExitStatusTwo) {
    auto path = std::filesystem::temp_directory_path() / ("bad-replay-" + std::to_string(::getpid()) + ".json");
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs("{\"taps\": [{\"frame\": \"soon\"}]}", f);
        std::fclose(f);
    }
    EXPECT_EQ(RunGame("--headless --frames 5 --replay " + path.string()).status, 2);
    std::filesystem::remove(path);
}

TEST(ApplicationTest, OffscreenRunWritesTheAskedScreenshots) {
    auto dir = std::filesystem::temp_directory_path() / ("shots-" + std::to_string(::getpid()));
    std::string first = (dir / "a.png").string(), second = (dir / "sub" / "b.png").string();
    RunResult r = RunGame("--offscreen --window 90x160 --frames 4 --screenshot 2:" + first + " --screenshot 4:" + second);
    ASSERT_EQ(r.status, 0);
    for (const std::string& path : {first, second}) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr) << path;
        unsigned char magic[8] = {};
        EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
        std::fclose(f);
        EXPECT_EQ(magic[1], 'P');
        EXPECT_EQ(magic[2], 'N');
    }
    std::filesystem::remove_all(dir);
}

TEST(ApplicationTest, JsonSummaryCountsFramesAndTime) {
    RunResult r = RunGame("--headless --frames 30 --json");
    ASSERT_EQ(r.status, 0) << r.out;
    auto j = LastJsonLine(r.out);
    EXPECT_EQ(j["frames"], 30);
    EXPECT_NEAR(j["real_time"].get<double>(), 0.5, 1e-3);
    EXPECT_TRUE(j.contains("scene") && j.contains("game_time"));
}

TEST(ApplicationTest, PreloaderSwitchesToTheGameSceneAfterTwoSeconds) {
    auto before = RunGame("--headless --frames 110 --json");
    auto after = RunGame("--headless --frames 180 --json");
    ASSERT_EQ(before.status, 0);
    ASSERT_EQ(after.status, 0);
    EXPECT_EQ(LastJsonLine(before.out)["scene"], "Preloader");
    EXPECT_EQ(LastJsonLine(after.out)["scene"], "Game");
}

}  // namespace
