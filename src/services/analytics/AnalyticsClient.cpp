/*
 * Moves events to the collector in stages: Queue fills incoming, a swap hands that buffer to
 * Store, Store writes rows to the outbox, and a send cycle posts the oldest rows. The threaded
 * path runs through Run, SendDue and SendBatch and blocks on its requests; the timer path runs
 * through Tick, SendLater and PostLater and resumes in callbacks. Both end in InitAnswered and
 * BatchAnswered, so a status is treated alike on either. The mutex guards incoming, the counters
 * and the stop and send flags.
 */
#include "services/analytics/AnalyticsClient.h"

#include "engine/core/Log.h"
#include "engine/prefs/DurableQueue.h"
#include "services/analytics/Gzip.h"
#include "services/analytics/RequestSigner.h"

#include <nlohmann/json.hpp>

#include <ctime>

#ifdef __EMSCRIPTEN__
#include <emscripten/eventloop.h>
#endif

namespace analytics {

namespace {
constexpr const char* USER_ID_KEY = "user_id";
constexpr const char* SESSION_NUM_KEY = "session_num";
}  // namespace

AnalyticsClient::AnalyticsClient(AnalyticsSettings s, std::string path, std::unique_ptr<IHttpTransport> t)
    : settings(std::move(s)), outboxPath(std::move(path)), transport(std::move(t)) {
    incoming.reserve(RESERVED_EVENTS);
    working.reserve(RESERVED_EVENTS);
    // A maxBatch of 0 or -5 becomes 1, so a negative value never reaches the unsigned cast.
    batchLimit = static_cast<size_t>(std::max(1, settings.maxBatch));
}

AnalyticsClient::~AnalyticsClient() { Shutdown(lastSendLimit); }

int64_t AnalyticsClient::Now() const { return static_cast<int64_t>(std::time(nullptr)); }

void AnalyticsClient::Start() {
    if (started) return;
    started = true;
    sessionStart = std::chrono::steady_clock::now();
    outbox = std::make_unique<engine::DurableQueue>(outboxPath);
    if (!outbox->IsOpen()) {
        engine::Log::Error("analytics: the outbox \"" + outboxPath + "\" cannot be used; events of this run are kept in memory only");
        // The in-memory queue starts without metadata, so this run gets a fresh user id and
        // session number 1.
        outbox = std::make_unique<engine::DurableQueue>(":memory:");
    }
    annotations = Annotations::ForThisDevice();
    annotations.build = settings.build;
    annotations.userId = outbox->GetMeta(USER_ID_KEY);
    if (annotations.userId.empty()) {
        annotations.userId = NewUuid();
        outbox->SetMeta(USER_ID_KEY, annotations.userId);
    }
    // The session is counted and stored before its first event.
    annotations.sessionNum = std::max<int64_t>(0, std::atoll(outbox->GetMeta(SESSION_NUM_KEY, "0").c_str())) + 1;
    // A stored "7" gives session 8; missing, non-numeric or negative text gives 1.
    outbox->SetMeta(SESSION_NUM_KEY, std::to_string(annotations.sessionNum));
    AnalyticsEvent sessionStartEvent;
    sessionStartEvent.category = EventCategory::User;
    sessionStartEvent.localTs = Now();
    Queue(std::move(sessionStartEvent));
    if constexpr (GAME_THREAD_ONLY) {
        StartTimer();
        return;
    }
    // Started last because Store reads annotations on this thread without a lock, so they must be
    // complete by now.
    thread = std::thread([this] { Run(); });
}

void AnalyticsClient::Queue(AnalyticsEvent&& event) {
    {
        std::lock_guard lock(mutex);
        // After stopping is set the final swap may be over, so a late event is dropped instead of
        // sitting in a buffer that is no longer drained.
        if (stopping) return;
        incoming.push_back(std::move(event));
        ++queuedCount;
    }
    wake.notify_one();
}

void AnalyticsClient::WaitUntilStored() {
    if constexpr (GAME_THREAD_ONLY) {
        Tick();
        return;
    }
    std::unique_lock lock(mutex);
    // Fixed at entry, so events queued during the wait do not prolong it: with 10 queued and 7
    // stored, it waits for 10.
    uint64_t target = queuedCount;
    stored.wait(lock, [&] { return storedCount >= target || !thread.joinable(); });
}

void AnalyticsClient::SendNow() {
    if constexpr (GAME_THREAD_ONLY) {
        // If a request is open, Tick leaves this time in the past, and the first tick after the
        // answer sends.
        nextSend = std::chrono::steady_clock::now();
        Tick();
        return;
    }
    {
        std::lock_guard lock(mutex);
        sendRequested = true;
    }
    wake.notify_one();
}

void AnalyticsClient::Shutdown(std::chrono::milliseconds lastSend) {
    if (!started || shutDown) return;
    shutDown = true;
    AnalyticsEvent end;
    end.category = EventCategory::SessionEnd;
    end.length = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - sessionStart).count();
    end.localTs = Now();
    // Must come before stopping is set, because Queue refuses events from then on.
    Queue(std::move(end));
    {
        std::lock_guard lock(mutex);
        stopping = true;
        lastSendLimit = lastSend;
    }
    if constexpr (GAME_THREAD_ONLY) {
        StopOnGameThread();
        return;
    }
    wake.notify_one();
    if (thread.joinable()) thread.join();
}

void AnalyticsClient::StartTimer() {
    nextSend = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(settings.sendInterval));
#ifdef __EMSCRIPTEN__
    // Queued events reach the outbox within a second, as they would on the background thread.
    timer = emscripten_set_interval([](void* self) { static_cast<AnalyticsClient*>(self)->Tick(); }, 1000.0, this);
#endif
}

void AnalyticsClient::Tick() {
    {
        std::lock_guard lock(mutex);
        std::swap(incoming, working);
    }
    Store(working);
    auto now = std::chrono::steady_clock::now();
    // One request at a time: a second would read the same oldest rows and send them twice.
    if (requestOpen || now < nextSend) return;
    nextSend = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(settings.sendInterval));
    SendLater();
}

void AnalyticsClient::SendLater() {
    if (sendingOff || outbox->Count() == 0) return;
    requestOpen = true;
    if (!initialised) {
        // The lambda shares ownership of the flag, so it can still read it when the client is
        // gone; the check has to precede any use of a member.
        PostLater("init", InitJson(), [token = alive, this](const HttpReply& reply) {
            if (!*token) return;
            requestOpen = false;
            if (InitAnswered(reply) && !sendingOff) SendLater();
        });
        return;
    }
    std::vector<engine::DurableQueue::Item> items = outbox->Oldest(batchLimit);
    if (items.empty()) {
        requestOpen = false;
        return;
    }
    // The count and last id are captured because rows appended before the answer comes must not be
    // removed with this batch.
    PostLater("events", BatchJson(items), [token = alive, this, count = items.size(), last = items.back().id](const HttpReply& reply) {
        if (!*token) return;
        requestOpen = false;
        BatchAnswered(reply, count, last);
    });
}

void AnalyticsClient::PostLater(const std::string& what, const std::string& json, std::function<void(const HttpReply&)> done) {
    // The signature is made over the compressed bytes, so compression comes first.
    std::string body = GzipCompress(json);
    std::vector<std::string> headers{"Content-Type: application/json", "Content-Encoding: gzip",
                                     "Authorization: " + SignBody(body, settings.secretKey)};
    transport->PostLater(Url(what), body, headers, REQUEST_TIME_LIMIT, std::move(done));
}

void AnalyticsClient::StopOnGameThread() {
#ifdef __EMSCRIPTEN__
    if (timer) emscripten_clear_interval(timer);
#endif
    timer = 0;
    // The session's end reaches the outbox; what is unsent waits there for the next start, and an
    // answer still on its way finds the client gone.
    {
        std::lock_guard lock(mutex);
        std::swap(incoming, working);
    }
    Store(working);
    *alive = false;
}

void AnalyticsClient::Run() {
    using clock = std::chrono::steady_clock;
    auto interval = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(settings.sendInterval));
    auto nextSend = clock::now() + interval;
    while (true) {
        bool stop = false, sendNow = false;
        {
            std::unique_lock lock(mutex);
            // A new event ends the wait early but is just stored; sending still needs the interval
            // to be up or a request from SendNow.
            wake.wait_until(lock, nextSend, [&] { return stopping || sendRequested || !incoming.empty(); });
            // Taken under the same lock as the stop flag, so the final swap holds everything Queue
            // accepted, the session end included. Store left working empty, so the game gets an
            // empty buffer back.
            std::swap(incoming, working);
            stop = stopping;
            sendNow = sendRequested;
            sendRequested = false;
        }
        Store(working);
        if (stop) break;
        if (sendNow || clock::now() >= nextSend) {
            SendDue(clock::now() + REQUEST_TIME_LIMIT, false);
            nextSend = clock::now() + interval;
        }
    }
    std::chrono::milliseconds limit;
    {
        std::lock_guard lock(mutex);
        limit = lastSendLimit;
    }
    // Passing true lets this cycle send batch after batch until the limit, where a regular cycle
    // sends one.
    SendDue(clock::now() + limit, true);
}

void AnalyticsClient::Store(std::vector<AnalyticsEvent>& events) {
    if (events.empty()) return;
    std::vector<std::pair<int64_t, std::string>> rows;
    rows.reserve(events.size());
    // The local time is stored beside the JSON and written into it at sending, once the server
    // offset is known.
    for (const AnalyticsEvent& e : events) rows.emplace_back(e.localTs, EventJson(e, annotations));
    if (!outbox->Append(rows)) engine::Log::Error("analytics: " + std::to_string(rows.size()) + " events could not be written to the outbox");
    size_t count = events.size();
    events.clear();
    {
        std::lock_guard lock(mutex);
        // Counted even when the append failed, since the events are discarded either way and
        // WaitUntilStored would otherwise keep waiting for them.
        storedCount += count;
    }
    stored.notify_all();
}

std::string AnalyticsClient::Url(const std::string& what) const { return settings.url + "/v2/" + settings.gameKey + "/" + what; }

HttpReply AnalyticsClient::Post(const std::string& what, const std::string& json, std::chrono::milliseconds timeLimit) {
    std::string body = GzipCompress(json);
    std::vector<std::string> headers{"Content-Type: application/json", "Content-Encoding: gzip",
                                     "Authorization: " + SignBody(body, settings.secretKey)};
    return transport->Post(Url(what), body, headers, timeLimit);
}

void AnalyticsClient::SendDue(std::chrono::steady_clock::time_point deadline, bool all) {
    using namespace std::chrono;
    // One deadline covers the whole cycle: if init takes 3 of 10 seconds, the batches have 7 left.
    auto remaining = [&] { return duration_cast<milliseconds>(deadline - steady_clock::now()); };
    if (sendingOff || outbox->Count() == 0) return;
    if (!initialised && !Init(remaining())) return;
    if (sendingOff) return;
    while (remaining().count() > 0) {
        BatchResult r = SendBatch(remaining());
        // After Kept the same rows would be tried again at once, so the cycle ends; after Dropped
        // they are gone and an all cycle can go on.
        if (r == BatchResult::Stop || r == BatchResult::Kept) return;
        if (!all || outbox->Count() == 0) return;
    }
}

bool AnalyticsClient::Init(std::chrono::milliseconds timeLimit) {
    if (timeLimit.count() <= 0) return false;
    return InitAnswered(Post("init", InitJson(), timeLimit));
}

std::string AnalyticsClient::InitJson() const {
    nlohmann::json body{{"platform", annotations.platform}, {"os_version", annotations.osVersion}, {"sdk_version", SDK_VERSION}};
    return body.dump();
}

// False with sendingOff unset means a later cycle tries again; with it set, no more requests are
// made in this run.
bool AnalyticsClient::InitAnswered(const HttpReply& reply) {
    if (!reply.answered) return false;
    if (reply.status == 401) {
        engine::Log::Error("analytics: the collector refused the keys (401); sending is off for this run, events stay in the outbox");
        sendingOff = true;
        return false;
    }
    if (reply.status != 200) {
        engine::Log::Warning("analytics: init answered " + std::to_string(reply.status) + "; trying again later");
        return false;
    }
    // Parsing without exceptions turns a malformed body into a value that is not an object, so a
    // 200 still initialises and leaves the offset unchanged.
    nlohmann::json j = nlohmann::json::parse(reply.body, nullptr, false);
    if (j.is_object() && j.contains("enabled") && j["enabled"].is_boolean() && !j["enabled"].get<bool>()) {
        engine::Log::Warning("analytics: the collector has sending turned off for this game; events stay in the outbox");
        sendingOff = true;
        return false;
    }
    // With server time 1060 and local time 1000 the offset is 60, and an event stamped 990 is sent
    // as 1050.
    if (j.is_object() && j.contains("server_ts") && j["server_ts"].is_number_integer())
        serverOffset = j["server_ts"].get<int64_t>() - Now();
    initialised = true;
    return true;
}

AnalyticsClient::BatchResult AnalyticsClient::SendBatch(std::chrono::milliseconds timeLimit) {
    std::vector<engine::DurableQueue::Item> items = outbox->Oldest(batchLimit);
    if (items.empty()) return BatchResult::Stop;
    return BatchAnswered(Post("events", BatchJson(items), timeLimit), items.size(), items.back().id);
}

std::string AnalyticsClient::BatchJson(const std::vector<engine::DurableQueue::Item>& items) const {
    std::string json = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) json += ',';
        json += WithClientTs(items[i].payload, items[i].stamp + serverOffset);
    }
    json += ']';
    return json;
}

AnalyticsClient::BatchResult AnalyticsClient::BatchAnswered(const HttpReply& reply, size_t count, int64_t last) {
    if (!reply.answered) return BatchResult::Kept;  // no response: the batch stays for the next try
    switch (reply.status) {
        case 200:
            // Removal waits for the answer, so a batch whose answer was lost is sent again even if
            // it had arrived.
            outbox->RemoveThrough(last);
            sentEvents += count;
            ++sentBatches;
            return BatchResult::Sent;
        case 401:
            engine::Log::Error("analytics: the collector refused the keys (401); sending is off for this run, events stay in the outbox");
            sendingOff = true;
            return BatchResult::Stop;
        case 413:
            // Too big for one request: the next tries send halves.
            if (count > 1) {
                // A refused batch of 500 lowers the limit to 250, then 125, and it is not raised
                // again in this run. The rows stay, and returning Sent lets an all cycle retry at
                // once with fewer.
                batchLimit = std::max<size_t>(1, count / 2);
                return BatchResult::Sent;
            }
            engine::Log::Error("analytics: one event is too big for the collector (413); dropped");
            outbox->RemoveThrough(last);
            return BatchResult::Dropped;
        default:
            // A 503 keeps the rows for a later try, while a 400 goes on to remove them, as they
            // would otherwise block the newer rows behind them.
            if (reply.status >= 500) return BatchResult::Kept;
            // Refused as invalid: sending it again would be refused again.
            engine::Log::Error("analytics: the collector refused a batch of " + std::to_string(count) + " events (" +
                               std::to_string(reply.status) + "): " + reply.body.substr(0, 500));
            outbox->RemoveThrough(last);
            return BatchResult::Dropped;
    }
}

}  // namespace analytics
