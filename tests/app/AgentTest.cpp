// A program plays the game through --agent: one observation line per frame out, one command in.
#include "GameRuns.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct AgentRun {
    int status = -1;
    std::vector<nlohmann::json> lines;  // every line of stdout, parsed
    std::string err;
};

// Plays level 1 with `commands` as the whole of stdin (one per frame; after them stdin is closed).
AgentRun PlayAgent(const std::string& binary, const std::vector<std::string>& commands, const std::string& extra = "") {
    static int counter = 0;
    fs::path in = fs::temp_directory_path() / ("blastback-agent-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".txt");
    {
        std::ofstream f(in);
        for (const std::string& c : commands) f << c << "\n";
    }
    game_runs::GameRun run = game_runs::Play(binary, "--scene Game --level 1 --agent --json " + extra + " < " + in.string());
    fs::remove(in);
    AgentRun r;
    r.status = run.status;
    r.err = run.err;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) r.lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return r;
}

std::vector<std::string> TapAt(int frame, int total, const std::string& tap = "tap") {
    std::vector<std::string> c(total, "");
    c[frame - 1] = tap;
    return c;
}

TEST(AgentTest, EachFrameWritesOneObservationAndTheSummaryComesLast) {
    AgentRun r = PlayAgent(BLASTBACK_GAME_BINARY, std::vector<std::string>(40, ""), "--frames 30");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 31u);  // 30 frames, then the summary
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(r.lines[i].is_object()) << "line " << i;
        EXPECT_EQ(r.lines[i]["frame"], i + 1);
        EXPECT_EQ(r.lines[i]["result"], "none");
    }
    // The level is placed when it starts: the run presses the menu's play as soon as the menu shows,
    // and the level starts once its load is through. Its course is described from that line on.
    size_t start = 0;
    while (start < 30 && r.lines[start]["ground"].empty()) ++start;
    EXPECT_TRUE(r.lines[0]["player"].is_null());
    ASSERT_LT(start, 10u) << "no course within the first 10 frames";
    for (size_t i = start; i < 30; ++i) ASSERT_FALSE(r.lines[i]["ground"].empty()) << "line " << i;
    const nlohmann::json& second = r.lines[start];
    const nlohmann::json& p = second["player"];
    ASSERT_TRUE(p.is_object()) << second.dump();
    for (const char* key : {"x", "y", "angle", "vx", "vy", "spin", "touching"}) EXPECT_TRUE(p.contains(key)) << key;
    ASSERT_EQ(p["recoil"].size(), 2u);
    EXPECT_NEAR(std::hypot(p["recoil"][0].get<double>(), p["recoil"][1].get<double>()), 1.0, 1e-3);
    EXPECT_GE(p["angle"].get<double>(), 0.0);
    EXPECT_LT(p["angle"].get<double>(), 360.0);
    ASSERT_FALSE(second["ground"].empty());
    // Level 1's strip of ground: the player stands over it and its top is at height 0.
    const nlohmann::json& top = second["ground"][0];
    EXPECT_LT(top[0].get<double>(), 0.0);
    EXPECT_GT(top[1].get<double>(), 20.0);
    EXPECT_NEAR(top[2].get<double>(), 0.0, 1e-3);
    const nlohmann::json& summary = r.lines.back();
    EXPECT_EQ(summary["scene"], "Game");
    EXPECT_EQ(summary["frames"], 30);
    EXPECT_EQ(summary["shots"], 0);
}

TEST(AgentTest, ATapThrowsTheBodyFromTheNextFramesOn) {
    constexpr int TAP = 61;
    struct Case {
        const char* command;
        bool shoots;
    };
    for (Case c : {Case{"tap", true}, Case{"tap 100 200", true}, Case{"  tap  ", true}, Case{"tapx", false},
                   Case{"tap 1", false}, Case{"nothing", false}}) {
        SCOPED_TRACE(c.command);
        AgentRun r = PlayAgent(BLASTBACK_GAME_BINARY, TapAt(TAP, 120, c.command), "--frames 100");
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.lines.size(), 101u);
        const nlohmann::json& before = r.lines[TAP - 1]["player"];  // the line the tap answered
        const nlohmann::json& later = r.lines[TAP + 30 - 1]["player"];
        double moved = later["x"].get<double>() - before["x"].get<double>();
        EXPECT_EQ(r.lines.back()["shots"], c.shoots ? 1 : 0);
        if (c.shoots) {
            EXPECT_GT(moved, 2.0);
            // The push shows at once: within two frames the body is moving forward.
            EXPECT_GT(r.lines[TAP + 1]["player"]["vx"].get<double>(), 1.0);
        } else {
            EXPECT_LT(std::abs(moved), 1.0);  // only the body settling on its feet
        }
    }
}

// One frame in six has no physics step (60 frames, 50 steps a second) and leaves the body where it
// was; every line still gives the body's velocity, not the frame's motion.
TEST(AgentTest, EveryLineGivesTheBodysVelocity) {
    constexpr int TAP = 61;
    AgentRun r = PlayAgent(BLASTBACK_GAME_BINARY, TapAt(TAP, 120, "tap"), "--frames 100");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 101u);
    auto x = [&](int i) { return r.lines[i]["player"]["x"].get<double>(); };
    for (int i = TAP + 6; i < TAP + 30; ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        // Six frames hold five steps (0.1 s) whatever their phase: the mean speed around this line.
        double mean = (x(i + 3) - x(i - 3)) / 0.1;
        ASSERT_GT(mean, 2.0) << "the body is not in flight";
        EXPECT_NEAR(r.lines[i]["player"]["vx"].get<double>(), mean, 0.1 * mean);
    }
}

TEST(AgentTest, ClosingStdinEndsTheRun) {
    AgentRun r = PlayAgent(BLASTBACK_GAME_BINARY, std::vector<std::string>(20, ""), "--frames 500 --until end");
    ASSERT_EQ(r.status, 0) << r.err;
    // 20 commands answer 20 lines; the 21st line finds stdin closed and the run ends.
    ASSERT_EQ(r.lines.size(), 22u);
    EXPECT_EQ(r.lines[20]["frame"], 21);
    EXPECT_EQ(r.lines.back()["frames"], 21);
    EXPECT_EQ(r.lines.back()["result"], "none");
}

TEST(AgentTest, TheSameCommandsGiveTheSameLinesInEveryBuild) {
    std::vector<std::string> commands(400, "");
    for (int f : {40, 75, 110, 150, 185, 230, 270}) commands[f - 1] = "tap";
    AgentRun a = PlayAgent(BLASTBACK_GAME_BINARY, commands, "--frames 400");
    AgentRun b = PlayAgent(BLASTBACK_GAME_BINARY, commands, "--frames 400");
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(a.lines.size(), 401u);
    // Everything but the summary's wall-clock time.
    auto same = [](const AgentRun& x, const AgentRun& y) {
        for (size_t i = 0; i + 1 < x.lines.size(); ++i) EXPECT_EQ(x.lines[i], y.lines[i]) << "line " << i;
    };
    same(a, b);
    std::string release = game_runs::FindReleaseBinary();
    if (release.empty()) GTEST_SKIP() << "no release binary to compare with";
    AgentRun c = PlayAgent(release, commands, "--frames 400");
    ASSERT_EQ(c.lines.size(), a.lines.size()) << c.err;
    same(a, c);
}

}  // namespace
