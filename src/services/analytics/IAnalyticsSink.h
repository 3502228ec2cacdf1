#pragma once
// Where the game thread hands events: the collector's client, or a test's recorder.
#include "services/analytics/AnalyticsEvent.h"

namespace analytics {

class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;
    virtual void Queue(AnalyticsEvent&& event) = 0;
};

}  // namespace analytics
