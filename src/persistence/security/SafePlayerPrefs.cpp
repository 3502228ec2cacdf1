/*
 * Encrypts text on its way into PlayerPrefs and decrypts it on the way out, with the security
 * settings' key as password. Numbers take the same path as text made by NumberText. Keys are
 * stored as given; just the values are encrypted.
 */
#include "persistence/security/SafePlayerPrefs.h"

#include "engine/prefs/PlayerPrefs.h"
#include "persistence/security/AES.h"
#include "persistence/security/SecuritySettings.h"
#include "persistence/utility/NumberText.h"

namespace Framework::Security {

using Cryptography::AES;
using engine::PlayerPrefs;
using Utility::NumberText;

const std::string& SafePlayerPrefs::SecretKey() { return SecuritySettings::Current().secretKey; }

std::string SafePlayerPrefs::GetString(const std::string& _key, const std::string& _defValue) {
    std::string stored = PlayerPrefs::GetString(_key, _defValue);
    if (stored == _defValue) return _defValue;
    return AES::Decrypt(stored, SecretKey());
}

void SafePlayerPrefs::SetString(const std::string& _key, const std::string& _value) {
    PlayerPrefs::SetString(_key, AES::Encrypt(_value, SecretKey()));
}

int SafePlayerPrefs::GetInt(const std::string& _key, int _defValue) {
    // The default goes in as text and is parsed back: for an absent key, default 5 becomes "5",
    // matches in GetString, skips decryption and returns as 5.
    return NumberText::ToInt(GetString(_key, NumberText::FromInt(_defValue)));
}

void SafePlayerPrefs::SetInt(const std::string& _key, int _value) { SetString(_key, NumberText::FromInt(_value)); }

float SafePlayerPrefs::GetFloat(const std::string& _key, float _defValue) {
    return NumberText::ToFloat(GetString(_key, NumberText::FromFloat(_defValue)));
}

void SafePlayerPrefs::SetFloat(const std::string& _key, float _value) { SetString(_key, NumberText::FromFloat(_value)); }

}  // namespace Framework::Security
