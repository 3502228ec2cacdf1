#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace app {

int ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Blastback: a ragdoll with a rocket launcher"};
    bool headless = false, offscreen = false;
    std::string window;
    std::vector<std::string> shots;
    cli.add_flag("--headless", headless, "Render nothing, fixed frame time of 1/60 s");
    cli.add_flag("--offscreen", offscreen, "Render without a display (screenshots)");
    cli.add_option("--window", window, "Window or render size, WxH (default 540x960)");
    cli.add_option("--data-dir", out.dataDir, "Folder for the stored preferences and logs");
    cli.add_option("--scene", out.scene, "Scene to start with (default: the preloader)");
    cli.add_option("--frames", out.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", shots, "FRAME:PATH, write a PNG of that frame (repeatable)");
    cli.add_option("--replay", out.replay, "Replay file of taps by frame");
    cli.add_option("--level", out.level, "Start at this level")->check(CLI::PositiveNumber);
    cli.add_flag("--autoplay", out.autoplay, "Play the level's stored solution");
    cli.add_option("--seed", out.seed, "Seed of the random source")->check(CLI::NonNegativeNumber);
    cli.add_flag("--json", out.json, "Print a one-line JSON summary on exit");
    std::string until;
    cli.add_option("--until", until, "\"end\": stop when the level is won or lost (--frames still limits)")
        ->check(CLI::IsMember({"end"}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (headless && offscreen) {
        std::fprintf(stderr, "--headless and --offscreen exclude each other\n");
        return 2;
    }
    out.untilEnd = until == "end";
    if (out.autoplay && !out.replay.empty()) {
        std::fprintf(stderr, "--autoplay and --replay exclude each other\n");
        return 2;
    }
    out.mode = headless ? RunMode::Headless : offscreen ? RunMode::Offscreen : RunMode::Window;
    if (!window.empty()) {
        int w = 0, h = 0;
        if (std::sscanf(window.c_str(), "%dx%d", &w, &h) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192) {
            std::fprintf(stderr, "--window: expected WxH, e.g. 540x960, got \"%s\"\n", window.c_str());
            return 2;
        }
        out.width = w;
        out.height = h;
    }
    for (auto& s : shots) {
        auto colon = s.find(':');
        int frame = -1;
        if (colon == std::string::npos || std::sscanf(s.substr(0, colon).c_str(), "%d", &frame) != 1 || frame < 0 ||
            colon + 1 >= s.size()) {
            std::fprintf(stderr, "--screenshot: expected FRAME:PATH, got \"%s\"\n", s.c_str());
            return 2;
        }
        out.screenshots.emplace_back(frame, s.substr(colon + 1));
    }
    return -1;
}

}  // namespace app
