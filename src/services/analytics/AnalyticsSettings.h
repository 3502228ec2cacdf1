#pragma once
// Where analytics go and with which keys: assets/Settings/Analytics.json, each value overridden by
// its environment variable when that is set (BLASTBACK_ANALYTICS_URL, BLASTBACK_ANALYTICS_GAME_KEY,
// BLASTBACK_ANALYTICS_SECRET_KEY, BLASTBACK_ANALYTICS_SEND_INTERVAL). The URL is the collector's
// base; "/v2/<game key>/..." is added.
#include <string>

namespace analytics {

struct AnalyticsSettings {
    static constexpr double MIN_SEND_INTERVAL = 0.01;
    static constexpr double MAX_SEND_INTERVAL = 86400;

    std::string url = "https://api.gameanalytics.com";
    std::string gameKey;
    std::string secretKey;
    std::string build;
    double sendInterval = 8;  // seconds between sends ("sendInterval")
    int maxBatch = 500;       // events per request at most

    // True when both keys are set; without them nothing is sent or kept.
    bool HasKeys() const { return !gameKey.empty() && !secretKey.empty(); }

    // Reads the file (a missing file leaves the defaults; a damaged one is reported in `error` with
    // the file and place, and leaves the keys empty) and applies the environment.
    static AnalyticsSettings Load(const std::string& filePath, std::string& error);
    // Keys may hold letters and digits only (the game key becomes part of the address); the URL must
    // be http or https. On a bad value `error` says which, never showing the secret.
    bool Check(std::string& error) const;
};

}  // namespace analytics
