#pragma once
// One event for the analytics collector, as the game thread hands it over. Its texts are the only
// memory it owns; the default annotations are added later, off the game thread.
#include <cstdint>
#include <string>

namespace analytics {

enum class EventCategory : uint8_t { User, SessionEnd, Design, Business, Progression };
enum class ProgressionStatus : uint8_t { Start, Complete, Fail };

struct AnalyticsEvent {
    EventCategory category = EventCategory::Design;
    // design: "a:b:c"; business: "itemType:itemId"; progression: "Start|Complete|Fail:p1[:p2[:p3]]"
    std::string eventId;
    bool hasValue = false;
    double value = 0;  // design value, or progression score
    // business
    int64_t amount = 0;
    std::string currency;
    int64_t transactionNum = 0;
    std::string cartType;
    // progression
    int32_t attemptNum = 0;  // on Complete, when above 0
    // session end
    int64_t length = 0;
    int64_t localTs = 0;  // seconds since the epoch when it happened, before the server's correction
};

}  // namespace analytics
