// The game binary's analytics against a loopback collector, across a SIGKILL in the middle of a
// level and a restart on the same data folder.
//
// The first run is played through --agent, so the game thread waits for each frame's command and
// the test chooses the moment of the kill; the restart plays the level's stored solution to the win.
//
// The collection API has no event id, so a collector cannot tell a batch sent again from a new
// one. The client keeps a batch until the collector's answer and deletes it then, so:
// - a kill while no request is under way loses nothing and repeats nothing: each event arrives once;
// - a kill after the collector took a batch in but before the game had its answer (and deleted the
//   batch) sends that batch again after the restart: its events arrive twice, every other event once.
// Both are played here. Sending only after deleting would lose a batch on every lost answer instead.
#include "../../services/analytics/LoopbackCollector.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using analytics_test::LoopbackCollector;

namespace {

// Generous: a slow, busy machine may take long; every wait ends as soon as its condition holds.
constexpr auto LIMIT = 120s;
// How far into the level the first run goes before it stops for the kill (1 s of game time).
constexpr int FRAMES_INTO_THE_LEVEL = 60;

bool WaitFor(const std::function<bool()>& condition, std::chrono::steady_clock::duration limit = LIMIT) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One run of the game binary: stdin and stdout through pipes, stderr into a file.
class GameProcess {
public:
    GameProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env, fs::path errFile)
        : errFile(std::move(errFile)) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        std::vector<std::string> argStore{BLASTBACK_GAME_BINARY};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<std::string> envStore;
        for (char** e = environ; *e; ++e) {
            std::string entry(*e);
            if (!env.count(entry.substr(0, entry.find('=')))) envStore.push_back(entry);
        }
        for (auto& [name, value] : env) envStore.push_back(name + "=" + value);
        std::vector<char*> argv, envp;
        for (auto& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, this->errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        input = in[1];
        output = out[0];
    }
    ~GameProcess() {
        if (pid > 0 && !exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (input >= 0) ::close(input);
        if (output >= 0) ::close(output);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid > 0; }
    // The next line of stdout; false at its end or when none came within the limit.
    bool ReadLine(std::string& line) {
        auto end = std::chrono::steady_clock::now() + LIMIT;
        while (true) {
            size_t newline = buffer.find('\n');
            if (newline != std::string::npos) {
                line = buffer.substr(0, newline);
                buffer.erase(0, newline + 1);
                return true;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{output, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[65536];
            ssize_t n = ::read(output, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<size_t>(n));
        }
    }
    bool WriteLine(const std::string& line) {
        std::string text = line + "\n";
        return ::write(input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    void CloseInput() {
        ::close(input);
        input = -1;
    }
    void Kill() { ::kill(pid, SIGKILL); }
    // Waits for the process to end; false when it is still running at the limit.
    bool Wait(int& status) {
        bool done = WaitFor([&] {
            pid_t r = ::waitpid(pid, &status, WNOHANG);
            return r == pid;
        });
        exited = done;
        return done;
    }
    std::string Err() const { return ReadFile(errFile); }

private:
    pid_t pid = -1;
    bool exited = false;
    int input = -1, output = -1;
    std::string buffer;
    fs::path errFile;
};

// What the collector does with the first request that follows the first accepted batch, the one
// in flight when the kill comes.
enum class InFlight {
    Refused,         // answered 503: the game keeps the batch; nothing under way at the kill
    TakenInNoAnswer  // taken in, its answer held back until the game has been killed
};

struct KillCase {
    const char* name;
    InFlight inFlight;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

// Whether `log` holds `lines` in this order (others between them); otherwise names the first missing.
bool InOrder(const std::string& log, const std::vector<std::string>& lines, std::string& missing) {
    size_t at = 0;
    for (const std::string& line : lines) {
        size_t found = log.find("] " + line, at);
        if (found == std::string::npos) {
            missing = line;
            return false;
        }
        at = found + line.size();
    }
    return true;
}

std::string Key(const nlohmann::json& e) {
    return e.value("category", "") + (e.contains("event_id") ? " " + e["event_id"].get<std::string>() : "");
}

std::vector<std::string> Keys(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> keys;
    for (auto& e : events) keys.push_back(Key(e));
    return keys;
}

class AnalyticsAcrossAKillTest : public ::testing::TestWithParam<KillCase> {
protected:
    void SetUp() override {
        // A killed game closes its end of the command pipe.
        ::signal(SIGPIPE, SIG_IGN);
        dir = fs::temp_directory_path() / ("blastback-analytics-kill-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        env = {{"BLASTBACK_ANALYTICS_URL", collector.Url()},
               {"BLASTBACK_ANALYTICS_GAME_KEY", analytics_test::GAME_KEY},
               {"BLASTBACK_ANALYTICS_SECRET_KEY", analytics_test::SECRET_KEY},
               {"BLASTBACK_ANALYTICS_SEND_INTERVAL", "0.05"},
               {"SDL_AUDIODRIVER", "dummy"}};
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> Args(std::vector<std::string> rest) const {
        std::vector<std::string> args{"--headless", "--data-dir", (dir / "data").string(), "--scene", "Game", "--level", "1"};
        args.insert(args.end(), rest.begin(), rest.end());
        return args;
    }

    LoopbackCollector collector;
    fs::path dir;
    std::map<std::string, std::string> env;
};

TEST_P(AnalyticsAcrossAKillTest, EachEventOfTheLevelArrivesOnceExceptABatchWhoseAnswerWasLost) {
    const KillCase& c = GetParam();

    // The first run, frame by frame: it stops in the frame after the client started, which has
    // queued the session start and nothing else yet.
    {
        GameProcess game(Args({"--agent"}), env, dir / "first.err");
        ASSERT_TRUE(game.Started());
        auto said = [&](const char* text) { return game.Err().find(text) != std::string::npos; };
        std::string line;
        int frames = 0;
        // Each observation line comes when the frames before it are done; the game then waits for
        // this frame's command.
        while (true) {
            ASSERT_TRUE(game.ReadLine(line)) << "the game ended before its analytics started: " << game.Err();
            if (said("analytics: sending to ")) break;
            ASSERT_TRUE(game.WriteLine(""));
            ASSERT_LT(++frames, 600) << "no analytics within 600 frames: " << game.Err();
        }
        ASSERT_TRUE(WaitFor([&] { return !collector.Batches().empty(); })) << "no batch came: " << game.Err();
        ASSERT_EQ(Keys(collector.Events()), std::vector<std::string>{"user"})
            << "the first batch was to hold the session start alone; the level had already started";
        if (c.inFlight == InFlight::Refused) collector.status = 503;
        if (c.inFlight == InFlight::TakenInNoAnswer) collector.holdAnswers = true;

        // On into the level: its start is queued and sent, and the collector refuses it or takes
        // it in without answering. The game waits in the middle of the level meanwhile.
        int intoLevel = -1;
        while (true) {
            ASSERT_TRUE(game.WriteLine(""));
            ASSERT_TRUE(game.ReadLine(line)) << game.Err();
            nlohmann::json frame = nlohmann::json::parse(line, nullptr, false);
            ASSERT_EQ(frame.value("result", ""), "none") << line;
            if (intoLevel < 0 && said("level 1 begins")) intoLevel = 0;
            if (intoLevel >= 0 && ++intoLevel >= FRAMES_INTO_THE_LEVEL) break;
            ASSERT_LT(++frames, 2000) << "level 1 did not begin: " << game.Err();
        }
        std::vector<nlohmann::json> inFlight;
        if (c.inFlight == InFlight::Refused) {
            ASSERT_TRUE(WaitFor([&] { return !collector.RefusedBatches().empty(); })) << game.Err();
            inFlight = collector.RefusedBatches().front();
        } else {
            ASSERT_TRUE(WaitFor([&] { return collector.HeldAnswers() > 0; })) << game.Err();
            inFlight = collector.Batches().back();
        }
        EXPECT_EQ(Keys(inFlight), std::vector<std::string>{"design Level 1 Started"});
        game.Kill();
        int status = 0;
        ASSERT_TRUE(game.Wait(status));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    }
    collector.status = 200;
    collector.holdAnswers = false;
    ASSERT_TRUE(WaitFor([&] { return collector.HeldAnswers() == 0; }));
    size_t batchesBeforeRestart = collector.Batches().size();

    // The restart on the same data folder plays the level's stored solution to the win and ends,
    // with its last send.
    {
        GameProcess game(Args({"--autoplay", "--until", "end", "--json"}), env, dir / "second.err");
        ASSERT_TRUE(game.Started());
        game.CloseInput();
        std::string line, last;
        while (game.ReadLine(line)) last = line;
        int status = 0;
        ASSERT_TRUE(game.Wait(status)) << game.Err();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << game.Err();
        nlohmann::json summary = nlohmann::json::parse(last, nullptr, false);
        ASSERT_EQ(summary.value("result", ""), "won") << last << "\n" << game.Err();
#ifdef BLASTBACK_DEV_LOG
        // What ads and statistics log over a won level: the first finished load of a run shows no
        // interstitial; the logging back-end initialises before the collector's client.
        std::string err = game.Err(), missing;
        EXPECT_TRUE(InOrder(err, {"DUMMYADS: Инициализация завершена", "DUMMYADS: Скрыть баннер", "DUMMYADS: Показать баннер"}, missing))
            << missing << "\n" << err;
        EXPECT_TRUE(InOrder(err, {"DUMMY ANALYTICS: Инициализация", "analytics: sending to " + collector.Url(), "GA Level 1 Started",
                                  "GA Level 1 Completed"},
                            missing))
            << missing << "\n" << err;
        EXPECT_EQ(err.find("DUMMYADS: Показать межстраничку"), std::string::npos) << err;
#endif
    }

    for (auto& p : collector.Problems()) ADD_FAILURE() << "collector: " << p;
    std::vector<nlohmann::json> events = collector.Events();
    ASSERT_FALSE(events.empty());

    // The default annotations, the same user for both runs, one session each.
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    const std::string user = events.front().value("user_id", "");
    EXPECT_FALSE(user.empty());
    std::vector<std::string> sessions;
    std::map<std::string, std::vector<nlohmann::json>> bySession;
    for (const nlohmann::json& e : events) {
        SCOPED_TRACE(e.dump());
        EXPECT_EQ(e["v"], 2);
        EXPECT_EQ(e["sdk_version"], "rest api v2");
        EXPECT_EQ(e["platform"], "linux");
        EXPECT_EQ(e["os_version"].get<std::string>().rfind("linux ", 0), 0u);
        EXPECT_TRUE(e["manufacturer"].is_string() && !e["manufacturer"].get<std::string>().empty());
        EXPECT_TRUE(e["device"].is_string() && !e["device"].get<std::string>().empty());
        EXPECT_EQ(e["user_id"], user);
        EXPECT_TRUE(e["client_ts"].is_number_integer());
        EXPECT_NEAR(e["client_ts"].get<double>(), static_cast<double>(std::time(nullptr)), 600);
        std::string session = e["session_id"];
        EXPECT_TRUE(std::regex_match(session, uuid)) << session;
        if (!bySession.count(session)) sessions.push_back(session);
        bySession[session].push_back(e);
    }
    ASSERT_EQ(sessions.size(), 2u);
    for (int run = 0; run < 2; ++run)
        for (const nlohmann::json& e : bySession[sessions[run]]) EXPECT_EQ(e["session_num"], run + 1) << e.dump();

    // What each run queued, oldest first. The killed run never ended its session.
    std::vector<std::string> first = Keys(bySession[sessions[0]]);
    std::vector<std::string> second = Keys(bySession[sessions[1]]);
    std::vector<std::string> firstQueued{"user", "design Level 1 Started"};
    if (c.inFlight == InFlight::TakenInNoAnswer) {
        // The batch the collector took in came again, once, in the restart's first batch, the same
        // events apart from the clock correction; nothing else repeats.
        EXPECT_EQ(first, (std::vector<std::string>{"user", "design Level 1 Started", "design Level 1 Started"}));
        ASSERT_GT(collector.Batches().size(), batchesBeforeRestart);
        std::vector<nlohmann::json> again = collector.Batches()[batchesBeforeRestart];
        ASSERT_FALSE(again.empty());
        nlohmann::json a = collector.Batches()[batchesBeforeRestart - 1].front(), b = again.front();
        a.erase("client_ts");
        b.erase("client_ts");
        EXPECT_EQ(a, b);
    } else {
        EXPECT_EQ(first, firstQueued);
    }
    ASSERT_EQ(second.size(), 4u) << testing::PrintToString(second);
    EXPECT_EQ(second[0], "user");
    EXPECT_EQ(second[1], "design Level 1 Started");
    EXPECT_TRUE(std::regex_match(second[2], std::regex("design Level 1 Completedtime(0-10|10-30|30-60|60-120|120-180|180\\+)")))
        << second[2];
    EXPECT_EQ(second[3], "session_end");
}

INSTANTIATE_TEST_SUITE_P(Kills, AnalyticsAcrossAKillTest,
                         ::testing::Values(KillCase{"BetweenSends", InFlight::Refused},
                                           KillCase{"AfterTheCollectorTookABatchInButBeforeItsAnswer", InFlight::TakenInNoAnswer}),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

}  // namespace
