#pragma once
// JSON text of records that declare their fields (RecordFields.h). Members are written in declaration
// order; members absent from a text keep the record's defaults, unknown members are ignored, and a
// malformed text or a member of the wrong type raises ParseError naming the member.
#include "persistence/saveload/RecordFields.h"
#include "persistence/utility/NumberText.h"
#include "persistence/utility/ParseError.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace Framework::Persistence {

using Json = nlohmann::ordered_json;

class RecordJson {
public:
    template <Record T>
    static Json ToJson(const T& record) {
        RecordFields<T> fields;
        T::DeclareFields(fields);
        // An ordered_json object keeps insertion order, so filling it in list order is what gives
        // declaration order in the text.
        Json json = Json::object();
        for (const auto& field : fields.Entries()) json[field.name] = field.write(record);
        return json;
    }

    // Assigns field by field into the caller's record, so a failure midway leaves the earlier
    // fields already changed. FromText fills a local record, and its caller never sees a half-read
    // one.
    template <Record T>
    static void FromJson(const Json& json, T& record, const std::string& where = "") {
        if (!json.is_object()) Fail(where, "an object");
        RecordFields<T> fields;
        T::DeclareFields(fields);
        for (const auto& field : fields.Entries()) {
            auto it = json.find(field.name);
            // The path grows by one name per level: best inside score is reported as score.best,
            // while a root member stands alone.
            if (it != json.end()) field.read(*it, record, where.empty() ? field.name : where + "." + field.name);
        }
    }

    // Compact text, or indented by four spaces when pretty is true.
    template <Record T>
    static std::string ToText(const T& record, bool pretty = false) {
        return Dump(ToJson(record), pretty);
    }

    template <Record T>
    static T FromText(const std::string& text) {
        T record{};
        FromJson(ParseText(text), record);
        return record;
    }

    // The replace handler writes U+FFFD for bytes that are not valid UTF-8, where the library's
    // default handler would throw.
    static std::string Dump(const Json& json, bool pretty) {
        return json.dump(pretty ? 4 : -1, ' ', false, Json::error_handler_t::replace);
    }

    // Library exceptions are turned into ParseError, so callers have one error type to catch for
    // both bad syntax and bad members.
    static Json ParseText(const std::string& text) {
        try {
            return Json::parse(text);
        } catch (const Json::exception& e) {  // also out_of_range: a number beyond a double
            throw ParseError(std::string("record JSON is malformed: ") + e.what());
        }
    }

    [[noreturn]] static void Fail(const std::string& where, const char* expected) {
        throw ParseError("record JSON member \"" + (where.empty() ? std::string("(root)") : where) + "\" is not " +
                         expected);
    }
};

template <typename V>
struct FieldJson {
    static Json Write(const V& value) {
        if constexpr (Record<V>) {
            return RecordJson::ToJson(value);
        } else if constexpr (std::is_same_v<V, float>) {
            // Through the shortest text so 0.1f is written as 0.1, not as its double expansion.
            char buffer[32];
            // Without a precision, to_chars gives the shortest text that still reads back as the
            // same float, so no accuracy is lost.
            auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
            double shortest = 0;
            std::from_chars(buffer, end, shortest);
            return shortest;
        } else {
            return Json(value);
        }
    }

    static void Read(const Json& json, V& value, const std::string& where) {
        if constexpr (Record<V>) {
            RecordJson::FromJson(json, value, where);
        } else if constexpr (std::is_same_v<V, bool>) {
            // bool needs its own branch ahead of the integral one, because
            // std::is_integral_v<bool> is true and would demand a JSON integer.
            if (!json.is_boolean()) RecordJson::Fail(where, "a boolean");
            value = json.get<bool>();
        } else if constexpr (std::is_integral_v<V>) {
            if (!json.is_number_integer()) RecordJson::Fail(where, "an integer");
            // The parser holds non-negative integers as unsigned and negative ones as signed, so
            // each is compared in its own 64-bit type before narrowing. For a 32-bit int,
            // 3000000000 takes the unsigned path and is refused, as it exceeds 2147483647. For an
            // unsigned V the minimum is 0, so -1 is refused too.
            bool fits = json.is_number_unsigned() ? json.get<uint64_t>() <= uint64_t(std::numeric_limits<V>::max())
                                                  : json.get<int64_t>() >= int64_t(std::numeric_limits<V>::min()) &&
                                                        json.get<int64_t>() <= int64_t(std::numeric_limits<V>::max());
            if (!fits) RecordJson::Fail(where, "an integer in range");
            value = json.get<V>();
        } else if constexpr (std::is_floating_point_v<V>) {
            if (!json.is_number()) RecordJson::Fail(where, "a number");
            // A stored 1e39 is no float: refuse it rather than read infinity.
            double d = json.get<double>();
            if (std::fabs(d) > static_cast<double>(std::numeric_limits<V>::max())) RecordJson::Fail(where, "a number in range");
            value = static_cast<V>(d);
        } else if constexpr (std::is_same_v<V, std::string>) {
            if (!json.is_string()) RecordJson::Fail(where, "a text");
            value = json.get<std::string>();
        } else {
            // The condition depends on V, so it fails only when this branch is instantiated for an
            // unsupported type.
            static_assert(sizeof(V) == 0, "field type has no JSON form");
        }
    }
};

// Each element goes through its own FieldJson, so vectors of records and vectors of vectors need
// no extra code.
template <typename E>
struct FieldJson<std::vector<E>> {
    static Json Write(const std::vector<E>& items) {
        Json array = Json::array();
        for (const auto& item : items) array.push_back(FieldJson<E>::Write(item));
        return array;
    }

    static void Read(const Json& json, std::vector<E>& items, const std::string& where) {
        if (!json.is_array()) RecordJson::Fail(where, "an array");
        // Elements are read into a fresh vector and moved over at the end, so a bad element leaves
        // items as it was, and a good read replaces the old contents instead of appending.
        std::vector<E> result(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            FieldJson<E>::Read(json[i], result[i], where + "[" + std::to_string(i) + "]");
        }
        items = std::move(result);
    }
};

}  // namespace Framework::Persistence
