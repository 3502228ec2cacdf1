// Plays levels headless with many tap schedules (the stored solution with each tap moved a few
// frames, and seeded taps at a human rhythm of 30 to 90 frames) and reports every frame after the
// first shot that makes no object yet takes from the heap, with the call stack of its first
// allocation (each distinct stack once). With --after N, the N frames after the level ends (its
// panel coming in) are counted too. With --rendered, each run is drawn off-screen (after a first
// pass over the same frames, so the software GL driver has compiled its draw states) and only
// operator new counts, since the driver keeps its own C heap. With --file-store DIR, the progress
// goes to a store file there, as the game keeps it, instead of one in memory; the coins are stored
// before the run, as for a player who has won before.
//   allocation_sweep [--levels 3,8] [--runs N] [--frames N] [--after N] [--rendered] [--file-store DIR]
//                    [--taps] [--trace RUN:FRAME]
#define ALLOCATION_COUNTER_REPLACES_ALLOCATORS
#include "../tests/AllocationCounter.h"

#include "HeadlessGame.h"

#include "combat/shooter/ShootScript.h"
#include "engine/platform/OffscreenRenderer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <execinfo.h>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Run 0 is the stored solution; odd runs jitter it by up to 3 frames a tap; even runs tap at random
// gaps of 30 to 90 frames.
std::vector<int64_t> Schedule(int level, int run, int64_t lastFrame) {
    std::vector<int64_t> stored;
    for (auto& t : bench::HeadlessGame::StoredReplay(level).taps) stored.push_back(t.frame);
    if (run == 0) return stored;
    std::mt19937 rng(static_cast<unsigned>(level * 100003 + run));
    std::vector<int64_t> taps;
    if (run % 2 == 1) {
        std::uniform_int_distribution<int> jitter(-3, 3);
        int64_t previous = 0;
        for (int64_t f : stored) {
            int64_t t = std::max<int64_t>(previous + 2, f + jitter(rng));
            taps.push_back(t);
            previous = t;
        }
        return taps;
    }
    std::uniform_int_distribution<int> first(8, 20), gap(30, 90);
    for (int64_t f = first(rng); f < lastFrame; f += gap(rng)) taps.push_back(f);
    return taps;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    int runs = 20;
    int64_t maxFrames = 2400;
    int64_t after = 0;
    bool rendered = false;
    std::string storeDir;
    bool printTaps = false;
    // With --trace RUN:FRAME, every allocation of that run's frame prints its stack.
    int traceRun = -1;
    int64_t traceFrame = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--levels" && i + 1 < argc) {
            std::stringstream in(argv[++i]);
            std::string part;
            while (std::getline(in, part, ',')) levels.push_back(std::atoi(part.c_str()));
        } else if (a == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (a == "--frames" && i + 1 < argc) {
            maxFrames = std::atoll(argv[++i]);
        } else if (a == "--after" && i + 1 < argc) {
            after = std::atoll(argv[++i]);
        } else if (a == "--trace" && i + 1 < argc) {
            traceRun = std::atoi(argv[++i]);
            traceFrame = std::atoll(std::strchr(argv[i], ':') ? std::strchr(argv[i], ':') + 1 : "-1");
        } else if (a == "--file-store" && i + 1 < argc) {
            storeDir = argv[++i];
        } else if (a == "--rendered") {
            rendered = true;
        } else if (a == "--taps") {
            printTaps = true;
        } else {
            std::fprintf(stderr, "usage: %s [--levels 3,8] [--runs N] [--frames N] [--after N] [--rendered] [--file-store DIR] [--taps] "
                         "[--trace RUN:FRAME]\n", argv[0]);
            return 2;
        }
    }
    if (levels.empty())
        for (int l = 1; l <= 15; ++l) levels.push_back(l);
    // backtrace() loads its unwinder on first use, with allocations of its own.
    void* warm[4];
    backtrace(warm, 4);
    std::unique_ptr<OffscreenRenderer> renderer;
    if (rendered) {
        std::string error;
        renderer = OffscreenRenderer::Create(270, 480, error);
        if (!renderer) {
            std::fprintf(stderr, "no off-screen context: %s\n", error.c_str());
            return 2;
        }
    }
    std::set<std::vector<void*>> seen;
    long long offendingRuns = 0, totalRuns = 0;
    for (int level : levels) {
        for (int run = 0; run < runs; ++run) {
            std::vector<int64_t> taps = Schedule(level, run, maxFrames);
            int64_t end = std::min<int64_t>(maxFrames, taps.empty() ? 0 : taps.back() + 300);
            if (renderer) {
                bench::HeadlessGame warm(level, taps, false);
                renderer->Attach(*warm.eng);
                for (int guard = 0; guard < maxFrames + 600 + after && warm.LevelFrame() < end + after; ++guard) warm.Frame();
            }
            bench::HeadlessGame game(level, taps, !renderer);
            if (renderer) renderer->Attach(*game.eng);
            if (!storeDir.empty()) {
                // Before the level's scene reads the store.
                std::string path = storeDir + "/sweep-" + std::to_string(level) + "-" + std::to_string(run) + ".db";
                std::filesystem::remove(path);
                PlayerPrefs::Open(path);
                PlayerPrefs::SetInt(GameManager::LEVEL_KEY, level);
                PlayerPrefs::SetInt(GameManager::COIN_KEY, 0);
                PlayerPrefs::Save();
            }
            int shots = 0;
            NotificationHandle counter = ShootScript::ShotFired().Add([&shots] { ++shots; });
            int offending = 0;
            long long news = 0, heap = 0;
            std::string frames;
            int64_t endedAt = -1;
            for (int guard = 0; guard < maxFrames + 600 + after && (endedAt >= 0 || game.LevelFrame() < end); ++guard) {
                auto* manager = FindObjectOfType<GameManager>();
                if (manager && manager->LevelResult() != GameManager::Result::None && endedAt < 0)
                    endedAt = game.LevelFrame();
                if (endedAt >= 0 && game.LevelFrame() >= endedAt + after) break;
                if (game.sceneLoads > 1) break;
                int32_t newest = game.eng->NewestObjectId();
                bool counting = shots > 0;
                allocation_counter::ClearFirstStack();
                allocation_counter::keepFirstStack = counting;
                allocation_counter::Span span;
                allocation_counter::trace = run == traceRun && game.LevelFrame() + 1 == traceFrame;
                game.Frame();
                allocation_counter::trace = false;
                long long frameNews = span.ThreadNewCalls(), frameHeap = span.ThreadHeapCalls();
                allocation_counter::keepFirstStack = false;
                if (!counting || game.eng->NewestObjectId() != newest || (renderer ? frameNews : frameHeap) == 0) continue;
                ++offending;
                news += frameNews;
                heap += frameHeap;
                char note[64];
                std::snprintf(note, sizeof note, " %lld:%lld/%lld", static_cast<long long>(game.LevelFrame()), frameNews,
                              frameHeap);
                frames += note;
                std::vector<void*> stack(allocation_counter::firstStack,
                                         allocation_counter::firstStack + allocation_counter::firstStackDepth);
                if (seen.insert(stack).second) {
                    std::fprintf(stderr, "== level %d run %d frame %lld: first allocation of %lld new / %lld heap\n",
                                 level, run, static_cast<long long>(game.LevelFrame()), frameNews, frameHeap);
                    backtrace_symbols_fd(stack.data(), static_cast<int>(stack.size()), 2);
                }
            }
            ShootScript::ShotFired().Remove(counter);
            auto* manager = FindObjectOfType<GameManager>();
            const char* result = !manager ? "?"
                                 : manager->LevelResult() == GameManager::Result::Won  ? "won"
                                 : manager->LevelResult() == GameManager::Result::Lost ? "lost"
                                                                                        : "none";
            ++totalRuns;
            if (offending) ++offendingRuns;
            std::printf("level %d run %d %s shots %d: %d frames allocate (%lld new, %lld heap)%s\n", level, run, result,
                        shots, offending, news, heap, frames.c_str());
            if (printTaps && offending) {
                std::printf("  taps");
                for (int64_t t : taps) std::printf(" %lld", static_cast<long long>(t));
                std::printf("\n");
            }
            std::fflush(stdout);
        }
    }
    std::printf("%lld of %lld runs allocate in frames that make nothing\n", offendingRuns, totalRuns);
    return offendingRuns ? 1 : 0;
}
