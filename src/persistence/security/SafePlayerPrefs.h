#pragma once
// Values kept encrypted in the key-value store (AES), so they can be neither read nor edited by hand.
#include <string>

namespace Framework::Security {

class SafePlayerPrefs {
public:
    // When the stored text equals _defValue (an absent key included) it is returned without decrypting.
    // Raises Cryptography::DecryptError for a stored text that cannot be decoded.
    static std::string GetString(const std::string& _key, const std::string& _defValue);
    static void SetString(const std::string& _key, const std::string& _value);
    // Also raise ParseError when the decrypted text is not a number of that kind.
    static int GetInt(const std::string& _key, int _defValue);
    static void SetInt(const std::string& _key, int _value);
    static float GetFloat(const std::string& _key, float _defValue);
    static void SetFloat(const std::string& _key, float _value);

    // The password of every stored value (the security settings' key string).
    static const std::string& SecretKey();
};

}  // namespace Framework::Security
