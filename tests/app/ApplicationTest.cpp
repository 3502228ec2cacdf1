// Runs the game binary as a user would, headless.
#include "engine/render/StbImage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace {

// What one run left behind. The status stays -1 if the pipe could not be opened or the shell did
// not exit normally, which no test here accepts.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Only makes up a name and creates nothing. The process id keeps parallel test programs apart and
// the counter keeps calls within one apart, as in stem-4711-0 and stem-4711-1.
std::filesystem::path TempPath(const std::string& stem) {
    static int counter = 0;
    return std::filesystem::temp_directory_path() /
           (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

// A file that cannot be opened reads as empty text, so a missing stderr file shows up as an empty
// err.
std::string ReadFile(const std::filesystem::path& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::array<char, 4096> buf{};
        // A 5000-byte file arrives as 4096 and then 904 bytes; the next read gives 0 and ends the
        // loop.
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) text.append(buf.data(), n);
        std::fclose(f);
    }
    return text;
}

// Callers use designated initialisers, which must follow the declaration order, so reordering
// these fields breaks them.
struct RunSetup {
    bool ownDataDir = true;  // false: no --data-dir, the default folder is used
    std::string env;         // "NAME=value ..." set for the run
    std::string binary = BLASTBACK_GAME_BINARY;
};

// Runs the binary through the shell, taking stdout from a pipe and stderr from a temporary file,
// so the two never mix. The shell splits args, which lets a caller pass several flags in one
// string.
RunResult RunGame(const std::string& args, const RunSetup& setup = {}) {
    std::string dataDir = TempPath("blastback-app-test").string();
    auto errPath = TempPath("blastback-app-stderr");
    // Assignments placed before the program name apply to that one process and leave the test's
    // own environment unchanged.
    std::string cmd = setup.env + " " + setup.binary +
                      (setup.ownDataDir ? " --data-dir " + dataDir : std::string()) + " " + args + " 2>" +
                      errPath.string();
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    // fgets hands over at most 4095 characters at a time; appending joins the pieces of a longer
    // line again.
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) r.out += buf.data();
    // Reached only after the output has been read to its end, so the child cannot block on a full
    // pipe. pclose waits for the shell, which is why the stderr file is read afterwards.
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.err = ReadFile(errPath);
    std::filesystem::remove(errPath);
    // Does nothing if the folder was never made, as in runs without a data folder of their own.
    std::filesystem::remove_all(dataDir);
    return r;
}

// Skips trailing newlines, then cuts from the newline before. For "a\n{}\n" end is 3 and start is
// 1, so two characters from index 2 give "{}". Without an earlier newline the line starts at 0.
// Empty or non-JSON output makes parse throw, which fails the test.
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
    // Hard links cannot cross file systems, and the temporary folder may be on another one; the
    // copy covers that case.
    fs::create_hard_link(BLASTBACK_GAME_BINARY, dir / "blastback", ec);
    if (ec) fs::copy_file(BLASTBACK_GAME_BINARY, dir / "blastback");
    // Everything but Scenes is linked in, so the private Scenes folder holds nothing except the
    // bad file.
    for (const auto& entry : fs::directory_iterator(BLASTBACK_ASSET_DIR))
        if (entry.path().filename() != "Scenes") fs::create_directory_symlink(entry.path(), dir / "assets" / entry.path().filename());
    // Each opening piece is closed by one "]}", so this is well-formed JSON: 6000 objects nested
    // around an empty one. What is under test is the depth alone.
    std::string deep;
    for (int i = 0; i < 6000; ++i) deep += "{\"name\": \"n\", \"children\": [";
    deep += "{}";
    for (int i = 0; i < 6000; ++i) deep += "]}";
    struct Case {
        std::string object;
        std::string place;
    };
    // 1e999 overflows even a double, so parsing itself fails. 1e39 fits a double but exceeds the
    // largest float, about 3.4e38, and so gets a message of its own. The byte FF never occurs in
    // valid UTF-8. For the deep scene only the start of the path is compared.
    const Case cases[] = {
        {R"({"name": "A", "position": [1e999, 0, 0]})", "Scenes/Bad.json: /objects/0/position/0: not valid JSON"},
        {R"({"name": "A", "position": [0, 1e39, 0]})", "Scenes/Bad.json: /objects/0/position/1: number 1e+39"},
        {"{\"name\": \"\xFF\"}", "Scenes/Bad.json: /objects/0/name: not valid JSON"},
        {deep, "Scenes/Bad.json: /objects/0/children/0/children/0/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
        // closed before the game opens it.
        std::ofstream(dir / "assets" / "Scenes" / "Bad.json", std::ios::trunc) << "{\"objects\": [" << c.object << "]}";
        RunResult r = RunGame("--headless --frames 5 --scene Bad", {.ownDataDir = true, .env = {}, .binary = (dir / "blastback").string()});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("blastback: " + c.place), std::string::npos) << r.err.substr(0, 2000);
    }
    fs::remove_all(dir);
}

TEST(ApplicationTest, BadCommandLineIsRefused) {
    struct Case {
        const char* args;
        const char* flag;  // the message must name it
    };
    // Covers values out of range (0 and 16 lie just outside levels 1 to 15, and 99999999999 does
    // not fit 32 bits), text left over after a number, missing parts, an unknown flag and flags
    // that exclude each other. For an excluded pair, the message must name the flag given here.
    const Case cases[] = {
        {"--frames -3", "--frames"},
        {"--frames abc", "--frames"},
        {"--frames 99999999999", "--frames"},
        {"--level 0", "--level"},
        {"--level 16", "--level"},
        {"--window 540x960x3", "--window"},
        {"--window 540x", "--window"},
        {"--screenshot 12abc:/tmp/x.png", "--screenshot"},
        {"--seed x1", "--seed"},
        {"--window 12", "--window"},
        {"--screenshot nope", "--screenshot"},
        {"--headless --offscreen", "--offscreen"},
        {"--no-such-flag", "--no-such-flag"},
        {"--agent --autoplay", "--agent"},
        {"--agent --replay x.json", "--agent"},
    };
    for (const Case& c : cases) {
        RunResult r = RunGame(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.flag), std::string::npos) << c.args << ": " << r.err;
    }
}

TEST(ApplicationTest, ALevelBeyondTheLastIsRefusedBeforeItIsStored) {
    std::string dataDir = TempPath("blastback-level-test").string();
    RunSetup sharedDir;
    // Both runs must share one folder, so it is passed in args and RunGame neither adds its own
    // nor deletes this one in between.
    sharedDir.ownDataDir = false;
    RunResult refused = RunGame("--headless --frames 2 --level 16 --data-dir " + dataDir, sharedDir);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("--level: expected a whole number from 1 to 15, got \"16\""), std::string::npos)
        << refused.err;
    // The next start plays the level stored before, not the refused one.
    RunResult next = RunGame("--headless --frames 2 --json --data-dir " + dataDir, sharedDir);
    EXPECT_EQ(next.status, 0) << next.err;
    // The folder was new, so level 1 shows that the refused 16 left no trace in it.
    EXPECT_EQ(LastJsonLine(next.out)["level"], 1);
    std::filesystem::remove_all(dataDir);
}

TEST(ApplicationTest, ABadNumberSaysWhatWasExpected) {
    RunResult r = RunGame("--headless --frames abc");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--frames: expected a whole number from 0 to 2147483647, got \"abc\""), std::string::npos)
        << r.err;
    // The expected text takes 65 characters, which leaves room for a prefix but not for a long
    // listing after it.
    EXPECT_LT(r.err.size(), 200u) << r.err;
}

TEST(ApplicationTest, AnAskedForDataFolderThatCannotBeWrittenIsAnError) {
    // An empty plain file, used below as the parent of a folder that cannot exist.
    auto file = TempPath("blastback-not-a-folder");
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // /proc is a folder nobody may make files in, root included; below a plain file no folder can be made.
    for (const std::string& dir : {std::string("/proc"), (file / "data").string()}) {
        RunResult r = RunGame("--headless --frames 3 --json --data-dir " + dir, {.ownDataDir = false, .env = {}, .binary = BLASTBACK_GAME_BINARY});
        EXPECT_EQ(r.status, 2) << dir;
        EXPECT_EQ(r.out, "") << dir << ": no run may start without its store";
        EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("\"" + dir + "\""), std::string::npos) << r.err;
    }
    std::filesystem::remove(file);
}

// Runs the game twice with only XDG_DATA_HOME differing, once writable and once not, and compares
// both the log and the picture. The good run is the control: it shows that neither the message nor
// the red band appears without the fault.
TEST(ApplicationTest, ADefaultDataFolderThatCannotBeWrittenIsShownOnScreenAndLogged) {
    auto shots = TempPath("blastback-notice");
    auto home = TempPath("blastback-home");
    std::filesystem::create_directories(home);
    auto run = [&](const std::string& dataHome, const std::string& png) {
        // HOME points into a temporary folder, so the default data location stays away from the
        // user's real one. The screenshot is taken on frame 3, the last of the run.
        return RunGame("--offscreen --window 90x160 --frames 3 --screenshot 3:" + (shots / png).string(),
                       {.ownDataDir = false, .env = "HOME=" + home.string() + " XDG_DATA_HOME=" + dataHome});
    };
    RunResult stored = run((home / "data").string(), "stored.png");
    RunResult lost = run("/proc", "lost.png");
    ASSERT_EQ(stored.status, 0) << stored.err;
    ASSERT_EQ(lost.status, 0) << lost.err;
    EXPECT_EQ(stored.err.find("progress is kept in memory"), std::string::npos) << stored.err;
    EXPECT_NE(lost.err.find("progress is kept in memory for this run only"), std::string::npos) << lost.err;
    // The notice is a dark red band across the top of the screen, over whatever the scene shows.
    auto redPixelsAtTheTop = [](const std::filesystem::path& path) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::string error;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns an int.
        EXPECT_TRUE(engine::stb::DecodeFile(path.string(), w, h, rgba, error)) << error;
        int red = 0;
        // Looks at the top twentieth only: at a height of 160 that is 8 rows, or 720 pixels at a
        // width of 90.
        for (int y = 0; y < h / 20; ++y)
            for (int x = 0; x < w; ++x) {
                // Four bytes per pixel, row by row: x 5, y 2 at width 90 starts at byte (2 * 90 +
                // 5) * 4 = 740.
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                if (p[0] > 100 && p[1] < 40 && p[2] < 40) ++red;
            }
        return red;
    };
    int bandWidth = 90;
    EXPECT_EQ(redPixelsAtTheTop(shots / "stored.png"), 0);
    // Asks for 180 red pixels, two full rows out of the 8 searched, so text drawn over the band
    // does not fail the test.
    EXPECT_GE(redPixelsAtTheTop(shots / "lost.png"), bandWidth * 2);
    std::filesystem::remove_all(shots);
    std::filesystem::remove_all(home);
}

TEST(ApplicationTest, BadReplayFileIsReportedWithExitStatusTwo) {
    auto path = std::filesystem::temp_directory_path() / ("bad-replay-" + std::to_string(::getpid()) + ".json");
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        // Valid JSON with a word where the frame number belongs, so the refusal has to come from
        // checking the value, not from the syntax.
        std::fputs("{\"taps\": [{\"frame\": \"soon\"}]}", f);
        std::fclose(f);
    }
    EXPECT_EQ(RunGame("--headless --frames 5 --replay " + path.string()).status, 2);
    std::filesystem::remove(path);
}

TEST(ApplicationTest, OffscreenRunWritesTheAskedScreenshots) {
    auto dir = std::filesystem::temp_directory_path() / ("shots-" + std::to_string(::getpid()));
    // Neither folder exists yet, so the run has to create them, the nested one included.
    std::string first = (dir / "a.png").string(), second = (dir / "sub" / "b.png").string();
    RunResult r = RunGame("--offscreen --window 90x160 --frames 4 --screenshot 2:" + first + " --screenshot 4:" + second);
    ASSERT_EQ(r.status, 0);
    for (const std::string& path : {first, second}) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr) << path;
        // Zeroed, so a file that is too short fails the comparisons below instead of reading stray
        // bytes. A PNG starts with the byte 89 hex followed by the letters PNG, hence the indices
        // from 1.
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
    // 30 frames at 60 per second make 0.5 s. The headless run counts time by frames, so the
    // tolerance can be this tight.
    EXPECT_NEAR(j["real_time"].get<double>(), 0.5, 1e-3);
    EXPECT_TRUE(j.contains("scene") && j.contains("game_time"));
}

// At 60 frames per second, 110 frames end at about 1.83 s and 180 at 3 s, one on either side of
// the two-second switch with some margin.
TEST(ApplicationTest, PreloaderSwitchesToTheGameSceneAfterTwoSeconds) {
    auto before = RunGame("--headless --frames 110 --json");
    auto after = RunGame("--headless --frames 180 --json");
    ASSERT_EQ(before.status, 0);
    ASSERT_EQ(after.status, 0);
    EXPECT_EQ(LastJsonLine(before.out)["scene"], "Preloader");
    EXPECT_EQ(LastJsonLine(after.out)["scene"], "Game");
}

}  // namespace
