#pragma once
// Runs of the game binary for the tests that play it headless: one run, and the release build's
// binary for comparing builds or for long runs.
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

namespace game_runs {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string out, err;
    nlohmann::json summary;  // the run's last JSON line, when it printed one
};

// Plays `binary` headless with a data folder of its own and `args`.
inline GameRun Play(const std::string& binary, const std::string& args) {
    static int counter = 0;
    fs::path dir = fs::temp_directory_path() / ("blastback-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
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

// The game binary of a release build: BLASTBACK_RELEASE_BINARY, or the one of a release build tree
// under build/, found through the tree's CMake cache. Empty when there is none.
inline std::string FindReleaseBinary() {
    if (const char* env = std::getenv("BLASTBACK_RELEASE_BINARY")) return fs::exists(env) ? env : "";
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

}  // namespace game_runs
