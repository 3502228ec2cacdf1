/*
 * Turns the command line into an Options and rejects combinations that cannot run together. CLI11
 * matches the flags and fills the plain fields of `out`; the numbers, the window size and the
 * screenshots arrive as text and are converted afterwards by ReadWhole, ReadCount and ReadSize,
 * which refuse anything but a complete number in range. The order is parse, single numbers, rules
 * between flags, then run mode, size and screenshots. Each failed check prints its reason to
 * stderr and ends the parse with status 2.
 */
#include "app/Options.h"

#include "level/GameManager.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <climits>
#include <cstdio>
#include <string_view>

namespace app {

namespace {

// The whole of `text` as a number from min to max.
bool ReadWhole(std::string_view text, int min, int max, int& out) {
    // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" fail.
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The `end` test refuses trailing characters: "12a" stops at the "a". Empty text and a number
    // too big for int come back as an error in `ec`. `out` is written after all tests, so a
    // failure leaves the caller's value as it was.
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

// A whole number from min to max; on failure says what was expected, naming the flag.
bool ReadCount(const char* flag, const std::string& text, int min, int& out, int max = INT_MAX) {
    // A failure leaves `out` at the default it had, since ReadWhole did not write it.
    if (ReadWhole(text, min, max, out)) return true;
    std::fprintf(stderr, "%s: expected a whole number from %d to %d, got \"%s\"\n", flag, min, max, text.c_str());
    return false;
}

// "WxH" and nothing more, each side from 16 to 8192 pixels.
bool ReadSize(const std::string& text, int& width, int& height) {
    // Splits at the first "x". "540x960x2" leaves "960x2" for the height, which ReadWhole refuses
    // because of the tail.
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    std::string_view all(text);
    // The width is written before the height is tried, so a bad height can leave `width` changed;
    // the caller passes locals for that reason.
    return ReadWhole(all.substr(0, x), 16, 8192, width) && ReadWhole(all.substr(x + 1), 16, 8192, height);
}

}  // namespace

// CLI11 writes straight into `out` while it parses, so after any return but -1 `out` may be half
// filled and should not be used.
int ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Blastback: a ragdoll with a rocket launcher"};
    bool headless = false, offscreen = false;
    std::string window;
    std::vector<std::string> shots;
    // Taken as text so that the range checks and messages are those of ReadCount, and so that
    // empty can mean "not given".
    std::string frames, level, seed;
    cli.add_flag("--headless", headless, "Render nothing, fixed frame time of 1/60 s");
    cli.add_flag("--offscreen", offscreen, "Render without a display (screenshots)");
    cli.add_option("--window", window, "Window or render size, WxH (default 540x960)");
    cli.add_option("--data-dir", out.dataDir, "Folder for the stored preferences and logs");
    cli.add_option("--scene", out.scene, "Scene to start with (default: the preloader)");
    cli.add_option("--frames", frames, "Stop after this many frames");
    cli.add_option("--screenshot", shots, "FRAME:PATH, write a PNG of that frame (repeatable)");
    cli.add_option("--replay", out.replay, "Replay file of taps by frame");
    cli.add_option("--level", level, "Start at this level (1 to 15)");
    cli.add_flag("--autoplay", out.autoplay, "Play the level's stored solution");
    cli.add_flag("--agent", out.agent, "A program plays: one JSON line per frame on stdout, one command per frame from stdin");
    cli.add_option("--seed", seed, "Seed of the random source");
    cli.add_flag("--json", out.json, "Print a one-line JSON summary on exit");
    cli.add_flag("--fixed-frame-time", out.fixedFrameTime,
                 "Every frame advances the game by 1/60 s whatever the clock says, and each level starts on the same "
                 "random numbers, as in scripted runs: taps in the window on the frames of a replay play it out alike");
    // Receives one or two words, {"end"} or {"level", "5"}; which of the two forms it is gets
    // decided after the parse.
    std::vector<std::string> until;
    cli.add_option("--until", until,
                   "\"end\": stop when the level is won or lost; \"level N\" (with --autoplay): play on through the "
                   "menu, each level's solution and Next until the level shown as N starts (--frames still limits)")
        ->expected(1, 2);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is a success; every other parse failure is a bad command line like the checks below.
        int code = cli.exit(e);
        // cli.exit prints the help or the error and returns its code. CLI11's own nonzero codes
        // are folded into 2, so a caller sees one status for a bad command line.
        return code == 0 ? 0 : 2;
    }
    // 0 is accepted here and differs from the default -1, which means no limit.
    if (!frames.empty() && !ReadCount("--frames", frames, 0, out.frames)) return 2;
    // Checked before anything is stored: a level beyond the last would be kept for every later start.
    if (!level.empty() && !ReadCount("--level", level, 1, out.level, GameManager::MAX_LEVEL)) return 2;
    if (!seed.empty() && !ReadCount("--seed", seed, 0, out.seed)) return 2;
    if (headless && offscreen) {
        std::fprintf(stderr, "--headless and --offscreen exclude each other\n");
        return 2;
    }
    // The number of words is tested along with the first word, so "end 3" and a bare "level" both
    // fall through to the error branch.
    if (until.size() == 1 && until[0] == "end") {
        out.untilEnd = true;
    } else if (until.size() == 2 && until[0] == "level") {
        if (!ReadCount("--until level", until[1], 1, out.untilLevel)) return 2;
        if (!out.autoplay) {
            std::fprintf(stderr, "--until level N plays the stored solutions: it needs --autoplay\n");
            return 2;
        }
    } else if (!until.empty()) {
        std::fprintf(stderr, "--until: expected \"end\" or \"level N\"\n");
        return 2;
    }
    // Both would supply the taps of the run, so one of them has to go.
    if (out.autoplay && !out.replay.empty()) {
        std::fprintf(stderr, "--autoplay and --replay exclude each other\n");
        return 2;
    }
    if (out.agent && (out.autoplay || !out.replay.empty())) {
        std::fprintf(stderr, "--agent excludes --autoplay and --replay\n");
        return 2;
    }
    // The two flags were refused together above, so the order of these tests does not matter.
    out.mode = headless ? RunMode::Headless : offscreen ? RunMode::Offscreen : RunMode::Window;
    if (!window.empty()) {
        // Read into locals first: a size with one good side never reaches `out`.
        int w = 0, h = 0;
        if (!ReadSize(window, w, h)) {
            std::fprintf(stderr, "--window: expected WxH, e.g. 540x960, got \"%s\"\n", window.c_str());
            return 2;
        }
        out.width = w;
        out.height = h;
    }
    for (auto& s : shots) {
        // The first colon ends the frame number, so the path may hold colons itself:
        // "120:C:/a.png" gives frame 120 and path "C:/a.png".
        auto colon = s.find(':');
        int frame = -1;
        // The colon test comes first because substr(0, npos) would take the whole string as the
        // number. The last test refuses an empty path, as in "120:".
        if (colon == std::string::npos || !ReadWhole(std::string_view(s).substr(0, colon), 0, INT_MAX, frame) ||
            colon + 1 >= s.size()) {
            std::fprintf(stderr, "--screenshot: expected FRAME:PATH, got \"%s\"\n", s.c_str());
            return 2;
        }
        out.screenshots.emplace_back(frame, s.substr(colon + 1));
    }
    return -1;
}

}  // namespace app
