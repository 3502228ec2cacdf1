/*
 * Decides whether an event may be queued, and gives the reason for the first rule it breaks.
 * Validate picks the checks by category, looks at the plain fields first and leaves the id to
 * ValidId, which splits it at the colons. For progression events the leading status is checked and
 * cut off before that. Nothing is altered or repaired.
 */
#include "services/analytics/EventValidator.h"

#include <cmath>

namespace analytics {

namespace {

// Takes an unsigned char, so the bytes of a letter outside ASCII land above 127 and are refused.
bool AllowedChar(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case ' ': case '\t': case '-': case '_': case '.': case '(': case ')': case '!': case '?': return true;
        default: return false;
    }
}

// Checks the form only: "USD" passes, "usd" and "US" do not, and a made-up "XQZ" does.
bool ValidCurrency(std::string_view c) {
    if (c.size() != 3) return false;
    for (char ch : c)
        if (ch < 'A' || ch > 'Z') return false;
    return true;
}

}  // namespace

bool EventValidator::ValidId(std::string_view id, size_t minParts, size_t maxParts, std::string& reason) {
    size_t parts = 0;
    size_t start = 0;
    while (true) {
        size_t end = id.find(':', start);
        // `start` may equal the id's length, as after the colon of "a:"; substr then gives an
        // empty part, which is refused. An empty id fails the same way as part 1, and "a::b" fails
        // at part 2.
        std::string_view part = id.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++parts;
        if (part.empty() || part.size() > MAX_PART) {
            reason = "event id \"" + std::string(id) + "\": part " + std::to_string(parts) + " must be 1 to 64 characters";
            return false;
        }
        for (unsigned char c : part) {
            if (!AllowedChar(c)) {
                reason = "event id \"" + std::string(id) + "\": character '" + std::string(1, static_cast<char>(c)) +
                         "' is not allowed";
                return false;
            }
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // The count is compared only after every part has been read, so a bad character is reported
    // ahead of a wrong number of parts.
    if (parts < minParts || parts > maxParts) {
        reason = "event id \"" + std::string(id) + "\": " + std::to_string(parts) + " parts, expected " +
                 std::to_string(minParts) + " to " + std::to_string(maxParts);
        return false;
    }
    return true;
}

bool EventValidator::Validate(const AnalyticsEvent& e, std::string& reason) {
    switch (e.category) {
        case EventCategory::User:
        case EventCategory::SessionEnd:
            if (e.length < 0) {
                reason = "session length is negative";
                return false;
            }
            return true;
        case EventCategory::Design:
            // JSON has no way to write NaN or infinity, so such a value must not get as far as
            // EventJson.
            if (e.hasValue && !std::isfinite(e.value)) {
                reason = "design event \"" + e.eventId + "\": value is not a finite number";
                return false;
            }
            return ValidId(e.eventId, 1, MAX_PARTS, reason);
        case EventCategory::Business:
            if (!ValidCurrency(e.currency)) {
                reason = "business event \"" + e.eventId + "\": currency \"" + e.currency + "\" is not three capital letters";
                return false;
            }
            if (e.cartType.size() > MAX_CART_TYPE) {
                reason = "business event \"" + e.eventId + "\": cart type longer than 32 characters";
                return false;
            }
            // Exactly two parts, so a colon inside the item type or item id makes a third and the
            // event is refused.
            return ValidId(e.eventId, 2, 2, reason);
        case EventCategory::Progression: {
            std::string_view id = e.eventId;
            size_t colon = id.find(':');
            // Without a colon this is the whole id, because substr takes npos as "to the end". A
            // bare "Start" therefore passes the status test and is refused by the next one.
            std::string_view status = id.substr(0, colon);
            if (status != "Start" && status != "Complete" && status != "Fail") {
                reason = "progression event \"" + e.eventId + "\": status must be Start, Complete or Fail";
                return false;
            }
            if (colon == std::string_view::npos) {
                reason = "progression event \"" + e.eventId + "\": no progression level";
                return false;
            }
            if (e.hasValue && !std::isfinite(e.value)) {
                reason = "progression event \"" + e.eventId + "\": score is not a finite number";
                return false;
            }
            // "Start:world1:level2" is checked here as "world1:level2", two parts of at most
            // three. A reason from ValidId quotes only that remainder, without the status.
            return ValidId(id.substr(colon + 1), 1, 3, reason);
        }
    }
    // Reached only when the category holds a value outside the enumerators, as each case above
    // returns.
    reason = "unknown category";
    return false;
}

}  // namespace analytics
