// A frame of the core loop with 10,000 per-frame components, next to a plain loop of virtual
// calls over the same objects.
#include "AllocationCounter.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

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
    long long allocationsBefore = gAllocations.load();
    for (auto _ : state) s.eng.RunFrame(1.f / 60);
    long long allocations = gAllocations.load() - allocationsBefore;
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations() * COUNT), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoop(benchmark::State& state) {
    Scene10k s;
    std::vector<engine::Component*> plain(s.tickers.begin(), s.tickers.end());
    long long allocationsBefore = gAllocations.load();
    for (auto _ : state) {
        for (engine::Component* c : plain) c->Update();
        benchmark::ClobberMemory();
    }
    long long allocations = gAllocations.load() - allocationsBefore;
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations() * COUNT), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
