/*
 * Builds the analytics settings in layers: the struct's defaults, then the JSON file, then the
 * environment variables, which win over both. The file counts as a whole or not at all, so one bad
 * member discards its good ones too. Load reports trouble through `error` yet still returns
 * settings, so a caller has to look at both. Check is a separate step, which Load does not run,
 * and it judges only the form of the keys and the URL.
 */
#include "services/analytics/AnalyticsSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace analytics {

namespace {

// A missing member is fine and leaves `out` as it was; only a member of the wrong type fails.
bool ReadText(const nlohmann::json& j, const char* name, std::string& out, const std::string& file, std::string& error) {
    if (!j.contains(name)) return true;
    if (!j[name].is_string()) {
        error = file + ": /" + name + ": expected a text";
        return false;
    }
    out = j[name].get<std::string>();
    return true;
}

void FromEnvironment(const char* name, std::string& out) {
    // A variable set to an empty text counts as unset, so it cannot blank out a value from the
    // file.
    if (const char* v = std::getenv(name); v && *v) out = v;
}

// Seconds between sends: a whole text that reads as a number from MIN_SEND_INTERVAL to
// MAX_SEND_INTERVAL.
bool ReadInterval(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "8s" leaves `end` short of the text's
    // end and is refused. The range test is written as a negation so that "nan", for which both
    // comparisons are false, is refused as well.
    if (end != text.c_str() + text.size() || !(v >= AnalyticsSettings::MIN_SEND_INTERVAL && v <= AnalyticsSettings::MAX_SEND_INTERVAL))
        return false;
    out = v;
    return true;
}

std::string IntervalRange() {
    return fmt::format("seconds from {} to {}", AnalyticsSettings::MIN_SEND_INTERVAL, AnalyticsSettings::MAX_SEND_INTERVAL);
}

bool AlphaNumeric(const std::string& s) {
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    // An empty text passes; HasKeys is the test for missing keys.
    return true;
}

}  // namespace

AnalyticsSettings AnalyticsSettings::Load(const std::string& filePath, std::string& error) {
    AnalyticsSettings s;
    std::ifstream in(filePath, std::ios::binary);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        // With the last argument false, a syntax error gives a discarded value instead of an
        // exception.
        nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            error = filePath + ": not a JSON object";
        } else {
            // Filled apart from `s`, which is replaced only once every member has passed.
            AnalyticsSettings read;
            bool ok = ReadText(j, "url", read.url, filePath, error) && ReadText(j, "gameKey", read.gameKey, filePath, error) &&
                      ReadText(j, "secretKey", read.secretKey, filePath, error) && ReadText(j, "build", read.build, filePath, error);
            if (ok && j.contains("sendInterval")) {
                const nlohmann::json& v = j["sendInterval"];
                // The type test must come first, as get<double> throws on a text.
                ok = v.is_number() && v.get<double>() >= MIN_SEND_INTERVAL && v.get<double>() <= MAX_SEND_INTERVAL;
                if (ok)
                    read.sendInterval = v.get<double>();
                else
                    error = filePath + ": /sendInterval: expected " + IntervalRange();
            }
            if (ok) s = read;
        }
    }
    // Runs after a damaged file too, so keys from the environment can still turn sending on.
    FromEnvironment("BLASTBACK_ANALYTICS_URL", s.url);
    FromEnvironment("BLASTBACK_ANALYTICS_GAME_KEY", s.gameKey);
    FromEnvironment("BLASTBACK_ANALYTICS_SECRET_KEY", s.secretKey);
    std::string interval;
    FromEnvironment("BLASTBACK_ANALYTICS_SEND_INTERVAL", interval);
    if (!interval.empty() && !ReadInterval(interval, s.sendInterval)) {
        // The keys still hold: only the pace falls back to the file's or the default.
        if (!error.empty()) error += "; ";
        error += "BLASTBACK_ANALYTICS_SEND_INTERVAL: expected " + IntervalRange() + ", got \"" + interval.substr(0, 40) + "\"";
    }
    while (!s.url.empty() && s.url.back() == '/') s.url.pop_back();
    return s;
}

bool AnalyticsSettings::Check(std::string& error) const {
    if (!AlphaNumeric(gameKey)) {
        error = "the game key may hold only letters and digits";
        return false;
    }
    if (!AlphaNumeric(secretKey)) {
        error = "the secret key may hold only letters and digits";
        return false;
    }
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        error = "the collector address \"" + url + "\" is not an http or https URL";
        return false;
    }
    return true;
}

}  // namespace analytics
