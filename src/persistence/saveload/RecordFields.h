#pragma once
// How a record that goes to JSON declares its fields, the way components declare their schema:
//
//   struct Score {
//       int best = 0;
//       std::string name;
//       static void DeclareFields(RecordFields<Score>& fields) {
//           fields.Field("best", &Score::best).Field("name", &Score::name);
//       }
//   };
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Framework::Persistence {

template <typename T>
class RecordFields;

template <typename T>
concept Record = requires(RecordFields<T>& fields) { T::DeclareFields(fields); };

// Reads and writes one field value; defined in RecordJson.h.
template <typename V>
struct FieldJson;

template <typename T>
class RecordFields {
public:
    struct Entry {
        std::string name;
        std::function<nlohmann::ordered_json(const T&)> write;
        std::function<void(const nlohmann::ordered_json&, T&, const std::string&)> read;
    };

    template <typename V>
    RecordFields& Field(const std::string& name, V T::*member) {
        entries.push_back({name, [member](const T& record) { return FieldJson<V>::Write(record.*member); },
                           [member](const nlohmann::ordered_json& json, T& record, const std::string& where) {
                               FieldJson<V>::Read(json, record.*member, where);
                           }});
        return *this;
    }

    const std::vector<Entry>& Entries() const { return entries; }

private:
    std::vector<Entry> entries;
};

}  // namespace Framework::Persistence

// The field codecs; a record header needs them wherever it declares its fields inline.
#include "persistence/saveload/RecordJson.h"
