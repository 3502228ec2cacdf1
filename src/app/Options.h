#pragma once
#include "engine/platform/Runner.h"

#include <string>
#include <utility>
#include <vector>

namespace app {

using engine::RunMode;

struct Options {
    RunMode mode = RunMode::Window;
    std::string dataDir;
    std::string scene;  // empty: the first scene of the build list (the preloader)
    int frames = -1;    // -1: until quit
    bool json = false;
    int width = 540;
    int height = 960;
    std::vector<std::pair<int, std::string>> screenshots;  // frame, path
    std::string replay;
    int level = 0;  // 0: the stored level
    bool autoplay = false;
    int seed = -1;
    bool agent = false;     // a program plays: observations on stdout, commands on stdin
    bool untilEnd = false;  // stop in the frame the level's win or loss panel is shown
    int untilLevel = 0;     // > 0: play on through the levels until the one shown as this starts
    bool fixedFrameTime = false;  // every frame is FIXED_FRAME_TIME of game time, whatever the clock says
};

// Parses the command line. Returns -1 to go on, else the exit status (0 after --help).
int ParseOptions(int argc, char** argv, Options& out);

}  // namespace app
