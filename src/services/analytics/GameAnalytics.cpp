/*
 * Takes the game's analytics calls and passes valid events on to a sink. All state sits in one
 * object that belongs to the current engine, so the static methods need an engine to be running.
 * Initialize sets the sink when settings and keys allow it, or UseSink puts one in directly; as
 * long as there is none, events are dropped without a log line. Each Add method fills an event and
 * gives it to Queue, which validates it, stamps the time and hands it over.
 */
#include "services/analytics/GameAnalytics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "services/analytics/AnalyticsClient.h"
#ifdef __EMSCRIPTEN__
#include "services/analytics/FetchTransport.h"
#else
#include "services/analytics/CurlTransport.h"
#endif
#include "services/analytics/EventValidator.h"

#include <fmt/format.h>

#include <ctime>

namespace analytics {

namespace {
// The address as the log may show it: without a "user:password@" part.
std::string Shown(const std::string& url) {
    size_t scheme = url.find("://");
    size_t from = scheme == std::string::npos ? 0 : scheme + 3;
    size_t at = url.find('@', from);
    size_t slash = url.find('/', from);
    if (at != std::string::npos && (slash == std::string::npos || at < slash)) return url.substr(0, from) + url.substr(at + 1);
    return url;
}
}  // namespace

GameAnalytics::GameAnalytics() = default;
// The client's destructor makes the last send.
GameAnalytics::~GameAnalytics() = default;

GameAnalytics& GameAnalytics::State() { return engine::Engine::Current().State<GameAnalytics>(); }

void GameAnalytics::Configure(const std::string& dir) { State().dataDir = dir; }

void GameAnalytics::UseSink(std::unique_ptr<IAnalyticsSink> s) {
    GameAnalytics& g = State();
    g.sink = std::move(s);
    g.initialised = true;
}

bool GameAnalytics::IsSending() { return State().sink != nullptr; }

void GameAnalytics::Initialize() {
    GameAnalytics& g = State();
    if (g.initialised) return;
    // Set before anything can fail, so a start without keys or with bad settings is not tried
    // again, nor logged twice.
    g.initialised = true;
    std::string error;
    std::string file = engine::Resources::FullPath("Settings/Analytics.json");
    AnalyticsSettings settings = AnalyticsSettings::Load(file, error);
    // Not a reason to stop: the keys may have come from the environment although the file is
    // damaged.
    if (!error.empty()) engine::Log::Error("analytics settings: " + error);
    // Must come before Check, which accepts empty keys.
    if (!settings.HasKeys()) {
        engine::Log::Info("analytics: no game key or secret key is set; sending is off");
        return;
    }
    if (!settings.Check(error)) {
        engine::Log::Error("analytics settings: " + error + "; sending is off");
        return;
    }
    std::string outbox = g.dataDir.empty() ? std::string(":memory:") : g.dataDir + "/analytics.db";
    if (g.dataDir.empty()) engine::Log::Warning("analytics: no data folder; unsent events are kept in memory only");
#ifdef __EMSCRIPTEN__
    // The page's own fetch; node's flavour has none, and its events wait in the outbox.
    auto transport = std::make_unique<FetchTransport>();
#else
    auto transport = std::make_unique<CurlTransport>();
#endif
    auto client = std::make_unique<AnalyticsClient>(settings, outbox, std::move(transport));
    client->Start();
    // The sink is set only after Start, so IsSending is not true for a client that has yet to
    // start.
    g.sink = std::move(client);
    engine::Log::Info(fmt::format("analytics: sending to {} every {} s; unsent events wait in {}", Shown(settings.url),
                                  settings.sendInterval, outbox));
}

void GameAnalytics::Shutdown() {
    GameAnalytics& g = State();
    // A sink given through UseSink may be of another type, and the sink may be null; in both cases
    // the cast gives null and only the reset below is left to do.
    if (auto* client = dynamic_cast<AnalyticsClient*>(g.sink.get())) client->Shutdown();
    // Later events are dropped from here on. `initialised` stays true, so Initialize does not
    // bring the client back.
    g.sink.reset();
}

void GameAnalytics::Queue(AnalyticsEvent&& event) {
    GameAnalytics& g = State();
    if (!g.sink) return;
    std::string reason;
    if (!EventValidator::Validate(event, reason)) {
        engine::Log::Warning("analytics: event dropped: " + reason);
        return;
    }
    // Stamped here for all kinds of event, so the time is that of the call and not of the send.
    event.localTs = static_cast<int64_t>(std::time(nullptr));
    g.sink->Queue(std::move(event));
}

void GameAnalytics::AddDesignEvent(const std::string& eventId, std::optional<double> value) {
    // Queue tests this again; leaving early spares building an event that nobody takes.
    if (!State().sink) return;
    AnalyticsEvent e;
    e.category = EventCategory::Design;
    e.eventId = eventId;
    e.hasValue = value.has_value();
    e.value = value.value_or(0);
    Queue(std::move(e));
}

void GameAnalytics::AddBusinessEvent(const std::string& currency, int64_t amount, const std::string& itemType,
                                     const std::string& itemId, const std::string& cartType) {
    if (!State().sink) return;
    AnalyticsEvent e;
    e.category = EventCategory::Business;
    e.eventId = itemType + ":" + itemId;
    e.amount = amount;
    e.currency = currency;
    // Counts from 1 for each engine. The number is taken before validation, so an event dropped by
    // Queue still uses one up.
    e.transactionNum = ++State().transactions;
    e.cartType = cartType;
    Queue(std::move(e));
}

void GameAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression01, std::optional<double> score) {
    if (!State().sink) return;
    AnalyticsEvent e;
    e.category = EventCategory::Progression;
    const char* name = status == ProgressionStatus::Start ? "Start:" : status == ProgressionStatus::Complete ? "Complete:" : "Fail:";
    // The level may have parts of its own: "world1:level2" on completion gives
    // "Complete:world1:level2".
    e.eventId = name + progression01;
    // A score given with Start is ignored, as EventJson would leave it out as well.
    e.hasValue = score.has_value() && status != ProgressionStatus::Start;
    e.value = score.value_or(0);
    Queue(std::move(e));
}

}  // namespace analytics
