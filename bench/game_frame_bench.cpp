// The real game scene, headless: one frame at the busiest moment of a level's stored solution
// (player, enemies, props, rockets in flight), the same after a slow-motion shot (a 0.001 s physics
// step for the rest of the level), the same with 300 debris bodies awake, and the time to load the
// largest level. Reports the time per frame as a fraction of a 16.7 ms phone frame and the heap
// allocations per frame.
//
// The frames play level 3 unless BLASTBACK_BENCH_LEVEL names another (the busiest one is the one
// to watch); the level shows as the benchmarks' argument. The load is of the level whose template
// holds the most objects. BLASTBACK_ALLOC_TRACE=1 prints the call stack of every allocation made in
// a measured frame to stderr (raw: resolve with addr2line -f -C -e on the printed offsets).
#define ALLOCATION_COUNTER_REPLACES_ALLOCATORS
#include "../tests/AllocationCounter.h"
#include "HeadlessGame.h"

#include "app/Registrations.h"
#include "combat/shooter/BulletTimeEffect.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/data/SceneFileBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Replay.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/prefs/KeyValueStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "level/GameManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

using namespace engine;

namespace {

constexpr int DEFAULT_LEVEL = 3;
constexpr double PHONE_FRAME_MS = 1000.0 / 60.0;
constexpr int MEASURED_FRAMES = 60;

using bench::HeadlessGame;

void Measure(benchmark::State& state, HeadlessGame& game) {
    // One untimed frame so that lists and pools settle.
    game.Frame();
    long long allocations = 0;
    double seconds = 0;
    bool trace = std::getenv("BLASTBACK_ALLOC_TRACE") != nullptr;
    for (auto _ : state) {
        long long before = allocation_counter::heapCalls.load();
        if (trace) allocation_counter::trace.store(true);
        auto t0 = std::chrono::steady_clock::now();
        game.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        allocation_counter::trace.store(false);
        allocations += allocation_counter::heapCalls.load() - before;
    }
    double frames = double(std::max<int64_t>(1, state.iterations()));
    state.counters["allocs_per_frame"] = double(allocations) / frames;
    state.counters["ms_per_frame"] = seconds * 1000.0 / frames;
    state.counters["phone_frame_fraction"] = seconds * 1000.0 / frames / PHONE_FRAME_MS;
    state.counters["bodies"] = double(engine::FindObjectsOfType<Rigidbody>().size());
    state.counters["level"] = double(state.range(0));
}

void BM_BusiestFrame(benchmark::State& state) {
    HeadlessGame game(static_cast<int>(state.range(0)));
    game.RunTo(game.BusiestFrame());
    Measure(state, game);
}

void BM_FrameAfterSlowMotion(benchmark::State& state) {
    HeadlessGame game(static_cast<int>(state.range(0)));
    game.RunTo(game.BusiestFrame());
    if (auto* effect = engine::FindObjectOfType<BulletTimeEffect>()) effect->SlowDown();
    // The time scale climbs back over 1.9 s of real time; the short step stays.
    for (int i = 0; i < 130; ++i) game.Frame();
    state.counters["fixed_step_ms"] = Time::FixedDeltaTime() * 1000.0;
    Measure(state, game);
}

void BM_FrameWith300Debris(benchmark::State& state) {
    HeadlessGame game(static_cast<int>(state.range(0)));
    game.RunTo(game.BusiestFrame());
    game.SpawnDebris(300);
    Measure(state, game);
}

int CountObjects(const GameObject* root) {
    int count = 1;
    for (Transform* child : root->transform()->Children()) count += CountObjects(child->gameObject());
    return count;
}

// The level whose template holds the most objects, and that count.
std::pair<int, int> LargestLevel() {
    std::pair<int, int> largest{DEFAULT_LEVEL, 0};
    for (int level = 1; std::filesystem::exists(Resources::FullPath("Levels/" + std::to_string(level) + ".json"));
         ++level) {
        int objects = CountObjects(Resources::LoadOrThrow("Levels/" + std::to_string(level)));
        if (objects > largest.second) largest = {level, objects};
    }
    return largest;
}

void BM_LevelLoad(benchmark::State& state) {
    HeadlessGame game(DEFAULT_LEVEL);
    game.RunTo(5);
    auto [levelNumber, objects] = LargestLevel();
    std::string path = "Levels/" + std::to_string(levelNumber);
    GameObject* container = GameObject::Find("[LEVEL_CONTAINER]");
    for (auto _ : state) {
        // A cold load: the template is read from its file every time, as on the level's first start.
        state.PauseTiming();
        Resources::ClearCache();
        state.ResumeTiming();
        GameObject* levelTemplate = Resources::LoadOrThrow(path);
        GameObject* level = Instantiate(levelTemplate, container ? container->transform() : nullptr);
        benchmark::DoNotOptimize(level);
        state.PauseTiming();
        Object::Destroy(level);
        game.Frame();
        state.ResumeTiming();
    }
    state.counters["level"] = levelNumber;
    state.counters["objects"] = objects;
}

int FrameLevel() {
    const char* env = std::getenv("BLASTBACK_BENCH_LEVEL");
    if (!env || !*env) return DEFAULT_LEVEL;
    int level = std::atoi(env);
    if (level < 1) {
        std::fprintf(stderr, "BLASTBACK_BENCH_LEVEL: expected a level number from 1, got \"%s\"\n", env);
        std::exit(2);
    }
    return level;
}

}  // namespace

int main(int argc, char** argv) {
    int level = FrameLevel();
    for (auto [name, run] : {std::pair{"BM_BusiestFrame", &BM_BusiestFrame},
                             std::pair{"BM_FrameAfterSlowMotion", &BM_FrameAfterSlowMotion},
                             std::pair{"BM_FrameWith300Debris", &BM_FrameWith300Debris}})
        benchmark::RegisterBenchmark(name, run)->Arg(level)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LevelLoad", &BM_LevelLoad)->Iterations(20)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
