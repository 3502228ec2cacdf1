// A frame of the core loop with 10,000 per-frame components, next to a plain loop of virtual
// calls over the same objects; and the time to create and to tear down a scene of many objects.
#define ALLOCATION_COUNTER_REPLACES_ALLOCATORS
#include "../tests/AllocationCounter.h"
#include "NoDevirtualize.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int COUNT = 10000;

class Ticker : public engine::Component {
public:
    void Update() override { ++ticks; }
    long long ticks = 0;
};

struct Scene10k {
    engine::Engine eng;
    std::vector<Ticker*> tickers;
    Scene10k() {
        for (int i = 0; i < COUNT; ++i) {
            auto* go = engine::GameObject::Create("T");
            tickers.push_back(go->AddComponent<Ticker>());
        }
        eng.RunFrames(3);  // starts done, lists built
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Scene10k s;
    long long allocationsBefore = allocation_counter::heapCalls.load();
    for (auto _ : state) s.eng.RunFrame(1.f / 60);
    long long allocations = allocation_counter::heapCalls.load() - allocationsBefore;
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations() * COUNT), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The compiler sees the only component type here and would turn these calls into an inlined
// increment behind a type check; the comparison is with real virtual calls, as the engine's own
// (separately compiled) loop makes.
BENCH_NO_DEVIRTUALIZE void PlainPass(
    const std::vector<engine::Component*>& plain) {
    for (size_t i = 0; i < plain.size(); ++i) plain[i]->Update();
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    Scene10k s;
    std::vector<engine::Component*> plain(s.tickers.begin(), s.tickers.end());
    long long allocationsBefore = allocation_counter::heapCalls.load();
    for (auto _ : state) {
        PlainPass(plain);
        benchmark::ClobberMemory();
    }
    long long allocations = allocation_counter::heapCalls.load() - allocationsBefore;
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations() * COUNT), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

// Creating `count` objects in one scene, then tearing the scene down: both should grow linearly.
void BM_CreateAndTearDown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double createSeconds = 0, teardownSeconds = 0;
    for (auto _ : state) {
        auto eng = std::make_unique<engine::Engine>();
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) engine::GameObject::Create("O")->AddComponent<Ticker>();
        auto t1 = std::chrono::steady_clock::now();
        eng.reset();
        auto t2 = std::chrono::steady_clock::now();
        createSeconds += std::chrono::duration<double>(t1 - t0).count();
        teardownSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["objects"] = count;
    state.counters["create_ms"] = createSeconds / n * 1e3;
    state.counters["teardown_ms"] = teardownSeconds / n * 1e3;
}
BENCHMARK(BM_CreateAndTearDown)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
