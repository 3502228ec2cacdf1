#pragma once
// AES-128-CBC of stored values: key = PBKDF2-HMAC-SHA1(password, salt, 1000 iterations), the fixed IV,
// zero padding to whole blocks, Base64 text without line breaks. The salt and IV strings are the
// security settings' (SecuritySettings). There is no integrity check.
#include <cstdint>
#include <string>
#include <vector>

namespace Framework::Security::Cryptography {

class AES {
public:
    // Key length in bits.
    static constexpr int KeyLength = 128;
    static constexpr int ITERATIONS = 1000;

    // Base64 of the ciphertext of the bytes, zero-padded to a multiple of 16 (nothing added when
    // already a multiple; no bytes give an empty text).
    static std::string Encrypt(const std::vector<uint8_t>& value, const std::string& password);
    // Encrypt of the UTF-8 bytes of the text.
    static std::string Encrypt(const std::string& value, const std::string& password);
    // The text of the decrypted bytes, ill-formed UTF-8 replaced by U+FFFD and trailing NULs removed.
    // Raises DecryptError when the text is not Base64 or not whole 16-byte blocks.
    static std::string Decrypt(const std::string& value, const std::string& password);

    static const std::string& SaltKey();
    static const std::string& VIKey();
};

}  // namespace Framework::Security::Cryptography
