/*
 * Reads and writes recorded input, taps and key presses with their frames, as JSON. Load reads a
 * file and hands its text to FromText, which parses it and hands the result to FromJson, where all
 * checking takes place; Save writes what ToJson builds. Anything unexpected is refused with a
 * DataError that names the file and, where there is one, the path of the entry at fault. Taps come
 * out sorted by frame, while keys keep the order of the file.
 */
#include "engine/input/Replay.h"

#include "engine/data/DataError.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// With these limits frame plus hold stays far inside 64 bits, and a hold fits an int, so neither
// the sum nor the cast below can overflow.
constexpr int64_t MAX_FRAME = int64_t(1) << 40;
constexpr int MAX_HOLD = 1 << 20;

// Checks shared by taps and keys. It holds only a reference to the file name, so it must not
// outlive that string.
struct Reader {
    const std::string& file;

    // Unknown fields are refused because optional ones have defaults: a misspelt "hold" would
    // otherwise pass unnoticed as a hold of 1.
    void CheckKeys(const nlohmann::json& entry, const std::string& path, std::initializer_list<const char*> allowed) {
        if (!entry.is_object()) throw DataError(file, path, "expected an object");
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            bool known = false;
            for (const char* k : allowed) known = known || it.key() == k;
            if (!known) throw DataError(file, path + "/" + it.key(), "unknown field");
        }
    }
    // Returns the fallback only when the field is absent and optional; a field that is present
    // must be an integer from min to max, both included. A number written as 2.0 is refused, as it
    // is not stored as an integer.
    int64_t Integer(const nlohmann::json& entry, const std::string& path, const char* key, int64_t min,
                    int64_t max, bool required, int64_t fallback) {
        if (!entry.contains(key)) {
            if (required) throw DataError(file, path, std::string("missing \"") + key + "\"");
            return fallback;
        }
        const auto& v = entry[key];
        if (!v.is_number_integer()) throw DataError(file, path + "/" + key, "expected an integer");
        // Above the signed range a number is only unsigned: read as signed it would wrap.
        bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(max) : v.get<int64_t>() >= min;
        // A number that does not fit is not converted; the zero is never returned, and the message
        // prints the value as it was given.
        int64_t n = fits ? v.get<int64_t>() : 0;
        if (!fits || n < min || n > max)
            throw DataError(file, path + "/" + key,
                            "value " + v.dump() + " outside [" + std::to_string(min) + ", " + std::to_string(max) + "]");
        return n;
    }
    // Both edges count as inside, so a coordinate equal to the limit is accepted. The range is
    // checked on the double, before it is narrowed to float.
    float Coordinate(const nlohmann::json& entry, const std::string& path, const char* key, float limit) {
        // A tap without a position lands in the middle of the screen.
        if (!entry.contains(key)) return limit / 2;
        const auto& v = entry[key];
        if (!v.is_number()) throw DataError(file, path + "/" + key, "expected a number");
        double d = v.get<double>();
        if (!std::isfinite(d) || d < 0 || d > limit)
            throw DataError(file, path + "/" + key, "position outside the reference screen [0, " +
                                                        std::to_string(static_cast<int>(limit)) + "]");
        return static_cast<float>(d);
    }
    // Returns null for an absent list, which is allowed and means no entries. The length is
    // checked before any entry is read. The result points into the given JSON, which must live as
    // long as it is used.
    const nlohmann::json* List(const nlohmann::json& json, const char* key, size_t maxEntries) {
        if (!json.contains(key)) return nullptr;
        const auto& list = json[key];
        if (!list.is_array()) throw DataError(file, std::string("/") + key, "expected an array");
        if (list.size() > maxEntries)
            throw DataError(file, std::string("/") + key,
                            std::to_string(list.size()) + " entries, more than the " + std::to_string(maxEntries) +
                                " a replay may hold");
        return &list;
    }
};

// Taps in the order of their frames; refuses a tap pressed while MAX_HELD_TAPS others are held
// (a tap is held from its frame through its release frame).
void SortAndCheckHeldTaps(std::vector<ReplayTap>& taps, const std::string& file) {
    // Sorts indices and not the taps, so that an error can name the tap by its place in the file.
    std::vector<size_t> order(taps.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stable, so taps on the same frame keep the order they have in the file.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return taps[a].frame < taps[b].frame; });
    // The earliest release is on top, so taps that are over can be dropped from the top until one
    // is still held.
    std::priority_queue<int64_t, std::vector<int64_t>, std::greater<>> releases;
    std::vector<ReplayTap> sorted;
    sorted.reserve(taps.size());
    for (size_t i : order) {
        const ReplayTap& tap = taps[i];
        while (!releases.empty() && releases.top() < tap.frame) releases.pop();
        if (releases.size() >= static_cast<size_t>(Replay::MAX_HELD_TAPS))
            throw DataError(file, "/taps/" + std::to_string(i),
                            "more than " + std::to_string(Replay::MAX_HELD_TAPS) + " taps held at once at frame " +
                                std::to_string(tap.frame));
        // A tap at frame 10 with hold 3 is released at 13. It still counts against a tap at frame
        // 13, as only releases before the new frame are dropped, and no longer against one at 14.
        releases.push(tap.frame + tap.hold);
        sorted.push_back(tap);
    }
    taps = std::move(sorted);
}

}  // namespace

// Builds the replay from parsed JSON, or throws at the first entry that breaks a rule; no partly
// read replay is returned.
Replay Replay::FromJson(const nlohmann::json& json, const std::string& fileName) {
    if (!json.is_object()) throw DataError(fileName, "", "a replay is a JSON object");
    Reader r{fileName};
    Replay replay;
    if (const auto* taps = r.List(json, "taps", MAX_TAPS)) {
        for (size_t i = 0; i < taps->size(); ++i) {
            const auto& e = (*taps)[i];
            std::string path = "/taps/" + std::to_string(i);
            r.CheckKeys(e, path, {"frame", "x", "y", "hold"});
            ReplayTap tap;
            // Frames count from 1. The last argument has no effect here, as the field is required.
            tap.frame = r.Integer(e, path, "frame", 1, MAX_FRAME, true, 1);
            tap.position = {r.Coordinate(e, path, "x", REFERENCE_WIDTH), r.Coordinate(e, path, "y", REFERENCE_HEIGHT)};
            tap.hold = static_cast<int>(r.Integer(e, path, "hold", 1, MAX_HOLD, false, 1));
            replay.taps.push_back(tap);
        }
    }
    if (const auto* keys = r.List(json, "keys", MAX_KEYS)) {
        for (size_t i = 0; i < keys->size(); ++i) {
            const auto& e = (*keys)[i];
            std::string path = "/keys/" + std::to_string(i);
            r.CheckKeys(e, path, {"frame", "key", "hold"});
            ReplayKey key;
            key.frame = r.Integer(e, path, "frame", 1, MAX_FRAME, true, 1);
            if (!e.contains("key")) throw DataError(fileName, path, "missing \"key\"");
            // An empty name is refused, since the input state ignores a press without a key name.
            if (!e["key"].is_string() || e["key"].get<std::string>().empty())
                throw DataError(fileName, path + "/key", "expected a key name");
            key.key = e["key"].get<std::string>();
            key.hold = static_cast<int>(r.Integer(e, path, "hold", 1, MAX_HOLD, false, 1));
            replay.keys.push_back(key);
        }
    }
    // Needs the complete list, as the limit on held taps depends on how taps overlap and not on
    // their order in the file.
    SortAndCheckHeldTaps(replay.taps, fileName);
    return replay;
}

Replay Replay::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path, "", "replay file cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return FromText(text.str(), path);
}

Replay Replay::FromText(const std::string& text, const std::string& fileName) {
    // With exceptions turned off, bad text gives a discarded value, so the caller gets a DataError
    // with the file name and not the parser's own exception.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) throw DataError(fileName, "", "not valid JSON");
    return FromJson(json, fileName);
}

nlohmann::json Replay::ToJson() const {
    // Both lists are written even when empty.
    nlohmann::json json = {{"taps", nlohmann::json::array()}, {"keys", nlohmann::json::array()}};
    for (const ReplayTap& t : taps) {
        nlohmann::json e = {{"frame", t.frame}, {"x", t.position.x}, {"y", t.position.y}};
        // A hold of 1 is left out because FromJson fills in 1 when the field is absent, so the
        // value survives a save and load.
        if (t.hold != 1) e["hold"] = t.hold;
        json["taps"].push_back(e);
    }
    for (const ReplayKey& k : keys) {
        nlohmann::json e = {{"frame", k.frame}, {"key", k.key}};
        if (k.hold != 1) e["hold"] = k.hold;
        json["keys"].push_back(e);
    }
    return json;
}

// Writes to a temporary file beside the target and then renames it, so a failed write does not
// damage a replay already stored there. The inner block closes the stream before the rename.
void Replay::Save(const std::string& path) const {
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw DataError(path, "", "replay file cannot be written");
        out << ToJson().dump(2) << "\n";
        // Output is buffered, so a full disk may show only at the flush; checking here keeps an
        // incomplete file from replacing the target.
        if (!out.flush()) throw DataError(path, "", "replay file cannot be written");
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // Clears away the temporary file. This overwrites the rename's error code, which the
        // message does not use.
        std::filesystem::remove(temp, ec);
        throw DataError(path, "", "replay file cannot be written");
    }
}

}  // namespace engine
