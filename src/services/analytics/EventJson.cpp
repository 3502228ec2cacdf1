/*
 * Turns an event and the session's annotations into the text of one JSON object. EventJson writes
 * the members that belong to the category first, then the annotations shared by the whole session.
 * The time is spliced in later by WithClientTs, which works on the finished text without parsing
 * it again. ForThisDevice fills only what the machine can tell; the user id, session number and
 * build are left for the caller to set.
 */
#include "services/analytics/EventJson.h"

#include <nlohmann/json.hpp>

#include <sys/utsname.h>

#include <cstdio>
#include <random>

namespace analytics {

namespace {

// Reads the status back out of the id's prefix. Whatever is neither "Start:" nor "Complete:"
// counts as "Fail", so it relies on ids that were validated before.
const char* StatusName(const std::string& eventId) {
    if (eventId.rfind("Start:", 0) == 0) return "Start";
    if (eventId.rfind("Complete:", 0) == 0) return "Complete";
    return "Fail";
}

// "6.1" of "6.1.0-18-amd64".
std::string MajorMinor(const char* release) {
    std::string r = release;
    size_t first = r.find('.');
    size_t second = first == std::string::npos ? std::string::npos : r.find('.', first + 1);
    if (second != std::string::npos) r.resize(second);
    // Needed for a release with a suffix but no second dot: "6.1-rc2" becomes "6.1".
    size_t dash = r.find('-');
    if (dash != std::string::npos) r.resize(dash);
    return r;
}

}  // namespace

Annotations Annotations::ForThisDevice() {
    Annotations a;
#if defined(__ANDROID__)
    a.platform = "android";
#else
    a.platform = "linux";
#endif
    utsname name{};
    // Gives for example "linux 6.1", or "linux 0" when uname fails.
    a.osVersion = a.platform + " " + (uname(&name) == 0 ? MajorMinor(name.release) : std::string("0"));
    a.sessionId = NewUuid();
    a.engineVersion = "blastback 1";
    return a;
}

std::string NewUuid() {
    // Its own generator: the game's seeded one must not be touched from here.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    uint64_t hi = generator(), lo = generator();
    // The mask clears bits 12 to 15 and the 4 goes there, so the third group starts with 4.
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
    // 32 hex digits, 4 dashes and the closing null.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return text;
}

std::string EventJson(const AnalyticsEvent& e, const Annotations& a) {
    // The ordered variant keeps members in the order they are added; the plain one would sort them
    // by name.
    nlohmann::ordered_json j;
    switch (e.category) {
        case EventCategory::User: j["category"] = "user"; break;
        case EventCategory::SessionEnd:
            j["category"] = "session_end";
            j["length"] = e.length;
            break;
        case EventCategory::Design:
            j["category"] = "design";
            j["event_id"] = e.eventId;
            if (e.hasValue) j["value"] = e.value;
            break;
        case EventCategory::Business:
            j["category"] = "business";
            j["event_id"] = e.eventId;
            j["amount"] = e.amount;
            j["currency"] = e.currency;
            j["transaction_num"] = e.transactionNum;
            if (!e.cartType.empty()) j["cart_type"] = e.cartType;
            break;
        case EventCategory::Progression:
            j["category"] = "progression";
            j["event_id"] = e.eventId;
            // The score goes out as a whole number with its fraction cut off: 1250.9 becomes 1250.
            // The std::string makes this a comparison of texts, not of pointers.
            if (e.hasValue && std::string(StatusName(e.eventId)) != "Start") j["score"] = static_cast<int64_t>(e.value);
            if (e.attemptNum > 0 && std::string(StatusName(e.eventId)) == "Complete") j["attempt_num"] = e.attemptNum;
            break;
    }
    j["v"] = 2;
    j["user_id"] = a.userId;
    j["sdk_version"] = SDK_VERSION;
    j["os_version"] = a.osVersion;
    j["manufacturer"] = a.manufacturer;
    j["device"] = a.device;
    j["platform"] = a.platform;
    j["session_id"] = a.sessionId;
    j["session_num"] = a.sessionNum;
    if (!a.build.empty()) j["build"] = a.build;
    if (!a.engineVersion.empty()) j["engine_version"] = a.engineVersion;
    return j.dump();
}

std::string WithClientTs(const std::string& json, int64_t clientTs) {
    if (json.size() < 2 || json.back() != '}') return json;
    std::string out = json;
    out.pop_back();
    // `{"v":2}` with 1700000000 becomes `{"v":2,"client_ts":1700000000}`. The comma needs a member
    // before it, which EventJson's output has.
    out += ",\"client_ts\":" + std::to_string(clientTs) + "}";
    return out;
}

}  // namespace analytics
