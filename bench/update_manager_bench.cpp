// One tick-dispatcher pass over 10,000 listeners, next to a plain loop of virtual calls over the
// same objects: time per listener and heap allocations per pass.
#define ALLOCATION_COUNTER_REPLACES_ALLOCATORS
#include "../tests/AllocationCounter.h"
#include "NoDevirtualize.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "frame/tick/ITick.h"
#include "frame/tick/UpdateManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int COUNT = 10000;

class Listener : public Framework::Interfaces::ITick {
public:
    void Tick() override { ++ticks; }
    long long ticks = 0;
};

struct Listeners10k {
    engine::Engine eng;
    Framework::Managers::UpdateManager* manager = nullptr;
    std::vector<std::unique_ptr<Listener>> owned;
    std::vector<Framework::Interfaces::ITick*> plain;
    Listeners10k() {
        manager = engine::GameObject::Create("UpdateManager")->AddComponent<Framework::Managers::UpdateManager>();
        for (int i = 0; i < COUNT; ++i) {
            owned.push_back(std::make_unique<Listener>());
            manager->AddTo(owned.back().get());
            plain.push_back(owned.back().get());
        }
    }
};

void Report(benchmark::State& state, long long allocations) {
    state.counters["ns_per_listener"] = benchmark::Counter(
        static_cast<double>(state.iterations() * COUNT), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_pass"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_UpdateManagerTickPass(benchmark::State& state) {
    Listeners10k s;
    long long before = allocation_counter::heapCalls.load();
    for (auto _ : state) {
        s.manager->Tick();
        benchmark::ClobberMemory();
    }
    Report(state, allocation_counter::heapCalls.load() - before);
}
BENCHMARK(BM_UpdateManagerTickPass)->Unit(benchmark::kMicrosecond);

// The compiler sees the only listener type here and would turn these calls into an inlined
// increment behind a type check; the comparison is with real virtual calls, as the dispatcher's
// own (separately compiled) loop makes.
BENCH_NO_DEVIRTUALIZE void PlainPass(
    const std::vector<Framework::Interfaces::ITick*>& plain) {
    for (size_t i = 0; i < plain.size(); ++i) plain[i]->Tick();
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    Listeners10k s;
    long long before = allocation_counter::heapCalls.load();
    for (auto _ : state) {
        PlainPass(s.plain);
        benchmark::ClobberMemory();
    }
    Report(state, allocation_counter::heapCalls.load() - before);
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
