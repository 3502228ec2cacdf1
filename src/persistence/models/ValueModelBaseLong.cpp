/*
 * Converts 64-bit values to text and back around PlayerPrefs strings.
 */
#include "persistence/models/ValueModelBaseLong.h"

#include "engine/prefs/PlayerPrefs.h"
#include "persistence/utility/NumberText.h"

namespace Framework::Models {

using Utility::NumberText;

int64_t ValueModelBaseLong::ReadStored(const std::string& key, int64_t defaultValue) {
    // The default also goes through text, so a missing key takes the same parse as a stored value.
    return NumberText::ToLong(engine::PlayerPrefs::GetString(key, NumberText::FromLong(defaultValue)));
}

void ValueModelBaseLong::WriteStored(const std::string& key, int64_t value) {
    engine::PlayerPrefs::SetString(key, NumberText::FromLong(value));
}

}  // namespace Framework::Models
