#pragma once
// The client of the analytics collector's REST API (v2). The game thread only hands events over
// (Queue: a move into a reserved buffer under a lock); a background thread writes each one at
// once into the outbox, an SQLite queue in the data folder, so that a killed game loses nothing,
// and every send interval posts the oldest events (at most maxBatch) as one gzipped, signed
// request. A batch that gets no response stays for the next try; on shutdown one last send of
// what is queued runs for a bounded time and the rest waits in the outbox for the next start.
// Where there are no threads (a browser page) the same work runs on the game thread from a
// timer, with requests that answer later; there is no last send, and what is not sent waits.
#include "engine/prefs/DurableQueue.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsSettings.h"
#include "services/analytics/EventJson.h"
#include "services/analytics/IAnalyticsSink.h"
#include "services/analytics/IHttpTransport.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace analytics {

class AnalyticsClient : public IAnalyticsSink {
public:
    static constexpr size_t RESERVED_EVENTS = 1024;
    static constexpr std::chrono::milliseconds REQUEST_TIME_LIMIT{10000};
    static constexpr std::chrono::milliseconds LAST_SEND_TIME_LIMIT{2000};
    static constexpr size_t MAX_BODY_BYTES = 1000000;

    // `settings` must have both keys. The outbox file is opened by Start.
    AnalyticsClient(AnalyticsSettings settings, std::string outboxPath, std::unique_ptr<IHttpTransport> transport);
    // Shuts down (with the last send) if Shutdown was not called.
    ~AnalyticsClient() override;
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    // Opens the outbox, counts and stores the session, queues the session start and starts the
    // background thread.
    void Start();
    // Game thread: hands the event over; never waits for the disk or the network.
    void Queue(AnalyticsEvent&& event) override;
    // Queues the session end, stops the thread after one last send of at most `lastSend`.
    void Shutdown(std::chrono::milliseconds lastSend = LAST_SEND_TIME_LIMIT);

    // Waits until every event queued so far is in the outbox (tests, tools).
    void WaitUntilStored();
    // Asks for a send now instead of at the next interval.
    void SendNow();

    const Annotations& SessionAnnotations() const { return annotations; }
    uint64_t SentEvents() const { return sentEvents.load(); }
    uint64_t SentBatches() const { return sentBatches.load(); }

private:
    enum class BatchResult { Sent, Kept, Dropped, Stop };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool GAME_THREAD_ONLY = true;
#else
    static constexpr bool GAME_THREAD_ONLY = false;
#endif

    void Run();
    void Store(std::vector<AnalyticsEvent>& events);
    // One send cycle: the init call if not done yet, then batches while `all` and time remain.
    void SendDue(std::chrono::steady_clock::time_point deadline, bool all);
    bool Init(std::chrono::milliseconds timeLimit);
    std::string InitJson() const;
    bool InitAnswered(const HttpReply& reply);
    BatchResult SendBatch(std::chrono::milliseconds timeLimit);
    std::string BatchJson(const std::vector<engine::DurableQueue::Item>& items) const;
    BatchResult BatchAnswered(const HttpReply& reply, size_t count, int64_t last);
    // Without threads: the timer's tick stores what was queued and sends when the interval is up.
    void StartTimer();
    void Tick();
    void SendLater();
    void PostLater(const std::string& what, const std::string& json, std::function<void(const HttpReply&)> done);
    void StopOnGameThread();
    HttpReply Post(const std::string& path, const std::string& json, std::chrono::milliseconds timeLimit);
    std::string Url(const std::string& what) const;
    int64_t Now() const;

    AnalyticsSettings settings;
    std::string outboxPath;
    std::unique_ptr<IHttpTransport> transport;
    std::unique_ptr<engine::DurableQueue> outbox;
    Annotations annotations;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable stored;
    std::vector<AnalyticsEvent> incoming;  // filled by the game thread
    std::vector<AnalyticsEvent> working;   // drained by the background thread
    uint64_t queuedCount = 0;
    uint64_t storedCount = 0;
    bool stopping = false;
    bool sendRequested = false;
    std::chrono::milliseconds lastSendLimit = LAST_SEND_TIME_LIMIT;
    std::thread thread;
    bool started = false;
    bool shutDown = false;
    std::chrono::steady_clock::time_point sessionStart;

    // Without threads: the timer, whether a request is waiting for its answer, and a flag the
    // answers check, which outlives the client.
    long timer = 0;
    bool requestOpen = false;
    std::chrono::steady_clock::time_point nextSend;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    // Background thread only.
    bool initialised = false;
    bool sendingOff = false;  // the collector disabled us or refused the keys
    int64_t serverOffset = 0;
    size_t batchLimit = 500;
    std::atomic<uint64_t> sentEvents{0};
    std::atomic<uint64_t> sentBatches{0};
};

}  // namespace analytics
