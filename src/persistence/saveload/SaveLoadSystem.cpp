/*
 * Keeps typed values and record JSON as PlayerPrefs strings, with NumberText converting the
 * numbers in both directions. The LoadStruct and SaveStruct templates of the interface do the JSON
 * work and reach the store through the two record text methods.
 */
#include "persistence/saveload/SaveLoadSystem.h"

#include "engine/prefs/PlayerPrefs.h"
#include "persistence/saveload/ArgumentNullError.h"
#include "persistence/utility/NumberText.h"

namespace Framework::Persistence {

using engine::PlayerPrefs;
using Utility::NumberText;

float SaveLoadSystem::GetFloat(const std::string& _key, float _defValue) {
    // The default is formatted and parsed like a stored value, so both cases share one path.
    return NumberText::ToFloat(PlayerPrefs::GetString(_key, NumberText::FromFloat(_defValue)));
}

int SaveLoadSystem::GetInt(const std::string& _key, int _defValue) {
    return NumberText::ToInt(PlayerPrefs::GetString(_key, NumberText::FromInt(_defValue)));
}

std::string SaveLoadSystem::GetString(const std::string& _key, const std::string& _defValue) {
    return PlayerPrefs::GetString(_key, _defValue);
}

bool SaveLoadSystem::IsSaved(const std::string& _key) { return PlayerPrefs::HasKey(_key); }

void SaveLoadSystem::SetFloat(const std::string& _key, float _value) {
    PlayerPrefs::SetString(_key, NumberText::FromFloat(_value));
}

void SaveLoadSystem::SetInt(const std::string& _key, int _value) { PlayerPrefs::SetString(_key, NumberText::FromInt(_value)); }

void SaveLoadSystem::SetString(const std::string& _key, const std::string& _value) { PlayerPrefs::SetString(_key, _value); }

// Uses the same kind of entry as SetString, so a record and a text under one key overwrite each
// other.
void SaveLoadSystem::SaveRecordText(const std::string& _key, const std::string& json) { PlayerPrefs::SetString(_key, json); }

std::string SaveLoadSystem::LoadRecordText(const std::string& _key) {
    // Checked first because GetString would hand back its default for a missing key, and that
    // would go to the JSON parser as if it had been saved.
    if (!IsSaved(_key)) throw ArgumentNullError("Saved structure via key " + _key + " was not found ");
    return PlayerPrefs::GetString(_key, "");
}

}  // namespace Framework::Persistence
