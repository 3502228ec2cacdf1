#pragma once
// The game's analytics calls (initialise; design, business and progression events), over the
// collector's client. One per engine: set up once by the application with the data folder, it
// outlives scene reloads, and the last send runs when the engine goes. Without both keys it says
// once that sending is off and keeps nothing.
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/IAnalyticsSink.h"

#include <memory>
#include <optional>
#include <string>

namespace analytics {

class GameAnalytics {
public:
    GameAnalytics();
    ~GameAnalytics();

    // Where the outbox is kept; empty keeps it in memory. Call before Initialize.
    static void Configure(const std::string& dataDir);
    // Reads the settings and starts the client (once; later calls do nothing).
    static void Initialize();
    // Uses `sink` for the events from now on (tests); Initialize then does nothing.
    static void UseSink(std::unique_ptr<IAnalyticsSink> sink);
    static bool IsSending();

    static void AddDesignEvent(const std::string& eventId, std::optional<double> value = std::nullopt);
    static void AddBusinessEvent(const std::string& currency, int64_t amount, const std::string& itemType,
                                 const std::string& itemId, const std::string& cartType);
    static void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    std::optional<double> score = std::nullopt);

    // Ends the session with one last send (the engine calls this when it goes).
    static void Shutdown();

private:
    static GameAnalytics& State();
    static void Queue(AnalyticsEvent&& event);

    std::string dataDir;
    bool initialised = false;
    std::unique_ptr<IAnalyticsSink> sink;
    int64_t transactions = 0;
};

}  // namespace analytics
