#pragma once
// The collector's rules for an event, checked before it is queued: an event that breaks them would
// be refused with its whole batch, so it is dropped here with the reason.
#include "services/analytics/AnalyticsEvent.h"

#include <string>
#include <string_view>

namespace analytics {

class EventValidator {
public:
    static constexpr size_t MAX_PART = 64;
    static constexpr size_t MAX_PARTS = 5;
    static constexpr size_t MAX_CART_TYPE = 32;

    // True when the event may be sent; otherwise false with the reason in `reason`.
    static bool Validate(const AnalyticsEvent& event, std::string& reason);
    // An id of 1 to `maxParts` parts separated by ':', each 1 to 64 characters of
    // letters, digits, whitespace and - _ . ( ) ! ?
    static bool ValidId(std::string_view id, size_t minParts, size_t maxParts, std::string& reason);
};

}  // namespace analytics
