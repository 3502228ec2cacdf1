/*
 * Connects the 32-bit model's load and save to PlayerPrefs integers; a key not stored yet gives
 * the caller's default.
 */
#include "persistence/models/ValueModelBaseInt.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Framework::Models {

int32_t ValueModelBaseInt::ReadStored(const std::string& key, int32_t defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue);
}

void ValueModelBaseInt::WriteStored(const std::string& key, int32_t value) { engine::PlayerPrefs::SetInt(key, value); }

}  // namespace Framework::Models
