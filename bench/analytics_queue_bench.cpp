// What analytics cost the game thread: handing one event to the client (validation, the event's
// own text, the move into the client's buffer), and, off the game thread, building, compressing
// and signing one full batch of 500 events.
#define ALLOCATION_COUNTER_REPLACES_ALLOCATORS
#include "../tests/AllocationCounter.h"

#include "engine/core/Engine.h"
#include "services/analytics/AnalyticsClient.h"
#include "services/analytics/EventJson.h"
#include "services/analytics/GameAnalytics.h"
#include "services/analytics/Gzip.h"
#include "services/analytics/RequestSigner.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Answers every post at once as if no collector listened, so no network time is measured.
class NoCollector : public analytics::IHttpTransport {
public:
    analytics::HttpReply Post(const std::string&, const std::string&, const std::vector<std::string>&,
                              std::chrono::milliseconds) override {
        return {};
    }
};

// `id` longer than a short string's inline room (15 characters) costs the event its one allocation;
// a shorter one none.
void BM_QueueDesignEvent(benchmark::State& state, const char* eventId) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("blastback-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        engine::Engine eng;
        analytics::AnalyticsSettings settings;
        settings.gameKey = "5c6bcb5402204249437fb5a7a80a4959";
        settings.secretKey = "16813a12f718bc5c620f56944e1abc3ea13ccbac";
        settings.sendInterval = 3600;
        auto client = std::make_unique<analytics::AnalyticsClient>(settings, (dir / "analytics.db").string(), std::make_unique<NoCollector>());
        client->Start();
        analytics::AnalyticsClient* raw = client.get();
        analytics::GameAnalytics::UseSink(std::move(client));
        const std::string id = eventId;
        long long allocations = 0;
        int64_t events = 0;
        for (auto _ : state) {
            long long before = allocation_counter::threadHeapCalls;
            analytics::GameAnalytics::AddDesignEvent(id);
            allocations += allocation_counter::threadHeapCalls - before;
            ++events;
            // Keep the writer's pace out of the figure: let it catch up now and then, untimed.
            if (events % 512 == 0) {
                state.PauseTiming();
                raw->WaitUntilStored();
                state.ResumeTiming();
            }
        }
        state.counters["allocs_per_event"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(events));
        raw->WaitUntilStored();
        raw->Shutdown(std::chrono::milliseconds(0));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_QueueDesignEvent, LongId, "Level 4 Completedtime10-30")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QueueDesignEvent, ShortId, "Level 4 Started")->Unit(benchmark::kMicrosecond);

void BM_BuildCompressSignBatchOf500(benchmark::State& state) {
    analytics::Annotations annotations = analytics::Annotations::ForThisDevice();
    annotations.userId = analytics::NewUuid();
    annotations.sessionNum = 7;
    std::vector<std::string> stored;
    for (int i = 0; i < 500; ++i) {
        analytics::AnalyticsEvent e;
        e.eventId = "Level " + std::to_string(i % 40 + 1) + " Completedtime10-30";
        stored.push_back(analytics::EventJson(e, annotations));
    }
    size_t bytes = 0, packed = 0;
    for (auto _ : state) {
        std::string json = "[";
        for (size_t i = 0; i < stored.size(); ++i) {
            if (i) json += ',';
            json += analytics::WithClientTs(stored[i], 1767000000 + static_cast<int64_t>(i));
        }
        json += ']';
        std::string body = analytics::GzipCompress(json);
        std::string signature = analytics::SignBody(body, "16813a12f718bc5c620f56944e1abc3ea13ccbac");
        benchmark::DoNotOptimize(signature);
        bytes = json.size();
        packed = body.size();
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
    state.counters["gzip_bytes"] = static_cast<double>(packed);
}
BENCHMARK(BM_BuildCompressSignBatchOf500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
