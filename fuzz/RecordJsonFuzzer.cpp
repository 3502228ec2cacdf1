// The stored-record parser on any text: the game's stored record and a record with every kind of
// field come out, or a ParseError, and nothing else. What was read is written back and must read
// back the same.
#include "persistence/models/LevelProgressData.h"
#include "persistence/saveload/JsonUtilityHelper.h"
#include "persistence/saveload/RecordJson.h"
#include "persistence/utility/ParseError.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Framework::Persistence;

namespace {

// Serves Everything both as a single nested record and as the element of a list.
struct Part {
    std::string name;
    float weight = 0;
    static void DeclareFields(RecordFields<Part>& fields) { fields.Field("name", &Part::name).Field("weight", &Part::weight); }
};

// Mixes integer widths and signs, a nested record, a list of records and a list of lists. A new
// member must also be named in DeclareFields, or the round trip does not exercise it.
struct Everything {
    bool flag = false;
    int8_t small = 0;
    int32_t count = 0;
    int64_t big = 0;
    uint32_t unsignedCount = 0;
    double precise = 0;
    std::string text;
    Part part;
    std::vector<Part> parts;
    std::vector<std::vector<int32_t>> grid;
    static void DeclareFields(RecordFields<Everything>& fields) {
        fields.Field("flag", &Everything::flag)
            .Field("small", &Everything::small)
            .Field("count", &Everything::count)
            .Field("big", &Everything::big)
            .Field("unsignedCount", &Everything::unsignedCount)
            .Field("precise", &Everything::precise)
            .Field("text", &Everything::text)
            .Field("part", &Everything::part)
            .Field("parts", &Everything::parts)
            .Field("grid", &Everything::grid);
    }
};

// Compares the two written texts rather than the records, so T needs no equality operator. The
// input itself is not compared, since the same record can be spelled with other spacing.
template <Record T>
void RoundTrip(const std::string& text) {
    T record;
    try {
        record = RecordJson::FromText<T>(text);
    } catch (const Framework::ParseError&) {
        return;
    }
    std::string written = RecordJson::ToText(record);
    // This second read is outside the try on purpose: a ParseError on text the writer produced
    // escapes and ends the run as a failure, just as a mismatch does through abort.
    if (RecordJson::ToText(RecordJson::FromText<T>(written)) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    RoundTrip<Framework::Models::LevelProgressData>(text);
    RoundTrip<Everything>(text);
    // The helper is a second way in to the same record; its result is dropped, as only the kind of
    // exception matters.
    try {
        JsonUtilityHelper::FromJson<Framework::Models::LevelProgressData>(text);
    } catch (const Framework::ParseError&) {
    }
    return 0;
}
