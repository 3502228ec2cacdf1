// Plays the game in a real window on a virtual X server, with mouse clicks sent to the window as a
// player's would be. Needs Xvfb and xdotool (scripts/install-deps.sh --tests installs both).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int WIDTH = 540, HEIGHT = 960;

bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process with its stdout and stderr in files; killed when it goes out of scope.
class Child {
public:
    Child(std::vector<std::string> argv, std::vector<std::string> env, const fs::path& out, const fs::path& err) {
        pid = ::fork();
        if (pid != 0) return;
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o >= 0) ::dup2(o, 1);
        if (e >= 0) ::dup2(e, 2);
        for (auto& kv : env) ::putenv(kv.data());
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ~Child() {
        if (!Running()) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    bool Running() {
        if (pid <= 0 || done) return false;
        int raw = 0;
        if (::waitpid(pid, &raw, WNOHANG) == pid) {
            done = true;
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        return !done;
    }
    // Waits up to `limit` for the process to end; its exit status, or -1 if it had to be killed.
    int Wait(std::chrono::milliseconds limit) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (Running() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(20ms);
        if (Running()) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            done = true;
            status = -1;
        }
        return status;
    }
    void Signal(int sig) {
        if (Running()) ::kill(pid, sig);
    }

private:
    pid_t pid = -1;
    bool done = false;
    int status = -1;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The standard output of a shell command, without its trailing newline.
std::string Capture(const std::string& cmd) {
    std::string text;
    if (FILE* pipe = popen(cmd.c_str(), "r")) {
        std::array<char, 256> buf{};
        while (fgets(buf.data(), buf.size(), pipe)) text += buf.data();
        pclose(pipe);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

nlohmann::json LastJsonLine(const std::string& out) {
    auto end = out.find_last_of('}');
    if (end == std::string::npos) return {};
    auto start = out.rfind('\n', end);
    start = start == std::string::npos ? 0 : start + 1;
    return nlohmann::json::parse(out.substr(start, end - start + 1), nullptr, false);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"})
            if (!OnPath(tool))
                GTEST_SKIP() << tool << " is not installed: the window test needs a virtual X server (Xvfb) and "
                             << "xdotool to click on it (scripts/install-deps.sh --tests installs both)";
        dir = fs::temp_directory_path() / ("blastback-window-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        StartServer();
    }
    void TearDown() override {
        game.reset();
        server.reset();
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Xvfb picks a free display number itself and writes it to the file named by -displayfd.
    void StartServer() {
        fs::path numberFile = dir / "display";
        int fd = ::open(numberFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        server = std::make_unique<Child>(
            std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fd), "-screen", "0", "1024x1280x24",
                                     "-nolisten", "tcp"},
            std::vector<std::string>{}, dir / "xvfb.out", dir / "xvfb.err");
        ::close(fd);
        auto until = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < until && server->Running()) {
            std::string text = ReadAll(numberFile);
            if (!text.empty() && text.back() == '\n') {
                display = ":" + text.substr(0, text.size() - 1);
                return;
            }
            std::this_thread::sleep_for(50ms);
        }
        FAIL() << "Xvfb did not start: " << ReadAll(dir / "xvfb.err");
    }

    std::string Xdotool(const std::string& args) { return Capture("DISPLAY=" + display + " xdotool " + args + " 2>/dev/null"); }

    // The window of the game, once it is mapped; empty if none shows within the limit.
    std::string FindWindow(std::chrono::seconds limit) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until && game->Running()) {
            std::string id = Xdotool("search --onlyvisible --name Blastback");
            if (!id.empty()) return id.substr(0, id.find('\n'));
            std::this_thread::sleep_for(100ms);
        }
        return "";
    }

    void StartGame(const std::string& dataDir) {
        game = std::make_unique<Child>(
            std::vector<std::string>{BLASTBACK_GAME_BINARY, "--data-dir", dataDir, "--level", "1", "--scene", "Game",
                                     "--window", std::to_string(WIDTH) + "x" + std::to_string(HEIGHT), "--frames",
                                     "100000", "--json"},
            std::vector<std::string>{"DISPLAY=" + display, "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11",
                                     "SDL_AUDIODRIVER=dummy"},
            dir / "game.out", dir / "game.err");
    }

    fs::path dir;
    std::string display;
    std::unique_ptr<Child> server, game;
};

// Where the player of level 1 stands before any shot, from a headless run.
std::array<float, 2> StartingPosition() {
    fs::path data = fs::temp_directory_path() / ("blastback-window-start-" + std::to_string(::getpid()));
    fs::create_directories(data);
    // A scripted run (here one without taps) presses the menu's play itself, so the level starts.
    fs::path noTaps = data / "no-taps.json";
    std::ofstream(noTaps) << "{\"taps\": []}";
    std::string out = Capture(std::string(BLASTBACK_GAME_BINARY) + " --headless --data-dir " + data.string() +
                              " --level 1 --scene Game --replay " + noTaps.string() + " --frames 120 --json 2>/dev/null");
    fs::remove_all(data);
    nlohmann::json summary = LastJsonLine(out);
    if (!summary.contains("player")) return {NAN, NAN};
    return {summary["player"][0].get<float>(), summary["player"][1].get<float>()};
}

TEST_F(WindowTest, ClicksOnTheWindowFireShotsAndMoveThePlayer) {
    auto start = StartingPosition();
    ASSERT_TRUE(std::isfinite(start[0]) && std::isfinite(start[1])) << "the headless run of level 1 reports no player";
    StartGame((dir / "data").string());
    std::string window = FindWindow(30s);
    ASSERT_FALSE(window.empty()) << "no game window appeared: " << ReadAll(dir / "game.err");
    // A click on the menu presses play (clicked again until the log says the level began: the
    // window may show before the menu does); let the body settle, then tap at a player's pace.
    fs::path log = dir / "data" / "blastback.log";
    auto until = std::chrono::steady_clock::now() + 60s;
    bool began = false;
    while (!began && std::chrono::steady_clock::now() < until && game->Running()) {
        Xdotool("mousemove --window " + window + " " + std::to_string(WIDTH / 2) + " " + std::to_string(HEIGHT / 2) +
                " click 1");
        for (int i = 0; i < 20 && !began; ++i) {
            std::this_thread::sleep_for(100ms);
            began = ReadAll(log).find("level 1 begins") != std::string::npos;
        }
    }
    ASSERT_TRUE(began) << "the level did not begin: " << ReadAll(dir / "game.err");
    std::this_thread::sleep_for(1500ms);
    constexpr int CLICKS = 6;
    for (int i = 0; i < CLICKS; ++i) {
        Xdotool("mousemove --window " + window + " " + std::to_string(WIDTH / 2) + " " + std::to_string(HEIGHT / 2) +
                " click 1");
        std::this_thread::sleep_for(700ms);
    }
    // The window's close request (SDL turns SIGTERM into one) ends the run with its summary.
    game->Signal(SIGTERM);
    int status = game->Wait(20s);
    std::string err = ReadAll(dir / "game.err");
    ASSERT_EQ(status, 0) << err;
    nlohmann::json summary = LastJsonLine(ReadAll(dir / "game.out"));
    ASSERT_TRUE(summary.is_object()) << "no summary: " << ReadAll(dir / "game.out") << err;
    EXPECT_EQ(summary["scene"], "Game");
    EXPECT_GT(summary["shots"].get<int>(), 0) << summary.dump();
    ASSERT_TRUE(summary.contains("player")) << summary.dump();
    // A slow build may still have the body in its first climb when the run ends, so any direction counts.
    float dx = summary["player"][0].get<float>() - start[0], dy = summary["player"][1].get<float>() - start[1];
    EXPECT_GT(std::hypot(dx, dy), 1.f) << summary.dump() << " start " << start[0] << ", " << start[1];
}

}  // namespace
