#pragma once
// Whole arrays as JSON text: the array goes into Wrapper<T>, an object with the single member "Items".
#include "persistence/saveload/RecordJson.h"

#include <string>
#include <vector>

namespace Framework::Persistence {

class JsonUtilityHelper {
public:
    template <typename T>
    struct Wrapper {
        std::vector<T> Items;
        static void DeclareFields(RecordFields<Wrapper>& fields) { fields.Field("Items", &Wrapper::Items); }
    };

    // Raises ParseError for a malformed text or elements of the wrong form.
    template <typename T>
    static std::vector<T> FromJson(const std::string& json) {
        return RecordJson::FromText<Wrapper<T>>(json).Items;
    }

    template <typename T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        Wrapper<T> wrapper;
        wrapper.Items = array;
        return RecordJson::ToText(wrapper, prettyPrint);
    }
};

}  // namespace Framework::Persistence
