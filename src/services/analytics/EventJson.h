#pragma once
// The JSON of an event as the collector takes it: the event's own fields and the default
// annotations of the session, all but client_ts, which is added when the event is sent (it carries
// the server's clock correction, known only then).
#include "services/analytics/AnalyticsEvent.h"

#include <cstdint>
#include <string>

namespace analytics {

struct Annotations {
    std::string userId;
    std::string sessionId;
    int64_t sessionNum = 0;
    std::string osVersion;
    std::string manufacturer = "unknown";
    std::string device = "unknown";
    std::string platform;
    std::string build;
    std::string engineVersion;

    // The platform, os_version and device of this machine, with a fresh session id.
    static Annotations ForThisDevice();
};

inline constexpr const char* SDK_VERSION = "rest api v2";

// The event's JSON object text, without client_ts.
std::string EventJson(const AnalyticsEvent& event, const Annotations& annotations);
// `json` (an object text from EventJson) with "client_ts" added as its last member.
std::string WithClientTs(const std::string& json, int64_t clientTs);
// A random (version 4) UUID in lower case.
std::string NewUuid();

}  // namespace analytics
