/*
 * Encrypts bytes to Base64 text and turns such text back, using AES-128-CBC from OpenSSL. Encrypt
 * fills the data up to whole blocks, runs the cipher and encodes; Decrypt goes the other way,
 * checking the form of the text before the cipher sees it. Both derive the key from the password
 * and the configured salt, so password, salt, initialisation vector and iteration count must match
 * on the two sides. Text of the wrong form raises DecryptError, while a failing OpenSSL call
 * raises runtime_error.
 */
#include "persistence/security/AES.h"

#include "persistence/security/DecryptError.h"
#include "persistence/security/SecuritySettings.h"
#include "persistence/utility/Utf8Text.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace Framework::Security::Cryptography {

namespace {

constexpr size_t BLOCK = 16;
constexpr size_t KEY_BYTES = AES::KeyLength / 8;
// Run always picks the 128-bit cipher, which reads exactly 16 key bytes, so a different KeyLength
// must stop the build.
static_assert(KEY_BYTES == 16, "the cipher is AES-128");

// Lets the unique_ptr free the OpenSSL context on every way out of Run, including the throw.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// PBKDF2 with HMAC-SHA1 fills the whole vector. It runs again for each Encrypt and Decrypt, so
// each call pays for all the iterations.
std::vector<uint8_t> DeriveKey(const std::string& password) {
    const std::string& salt = AES::SaltKey();
    std::vector<uint8_t> key(KEY_BYTES);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          AES::ITERATIONS, EVP_sha1(), static_cast<int>(key.size()), key.data()) != 1) {
        throw std::runtime_error("PBKDF2 key derivation failed");
    }
    return key;
}

// Runs AES-128-CBC without padding over whole blocks.
std::vector<uint8_t> Run(const std::vector<uint8_t>& input, const std::string& password, bool encrypt) {
    std::vector<uint8_t> key = DeriveKey(password);
    const auto* iv = reinterpret_cast<const unsigned char*>(AES::VIKey().data());
    CipherContext ctx(EVP_CIPHER_CTX_new());
    // One spare block leaves OpenSSL room beyond the input size; the resize below cuts the result
    // to what was written.
    std::vector<uint8_t> output(input.size() + BLOCK);
    int written = 0, finalWritten = 0;
    // The chain stops at the first failure, so a null context is never passed on. With padding
    // off, the final step fails on a partial block, which is why callers must supply whole ones.
    bool ok = ctx && EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv, encrypt ? 1 : 0) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 &&
              EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) == 1 &&
              EVP_CipherFinal_ex(ctx.get(), output.data() + written, &finalWritten) == 1;
    if (!ok) throw std::runtime_error(encrypt ? "AES encryption failed" : "AES decryption failed");
    output.resize(static_cast<size_t>(written + finalWritten));
    return output;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

std::vector<uint8_t> DecodeBase64(const std::string& text) {
    if (text.size() % 4 != 0) throw DecryptError("encrypted text is not Base64 (length is not a multiple of 4)");
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Accepts = only as the last character, or as the one before it when another = follows.
        // AB== counts two, while AB=C fails at position 2.
        if (c == '=' && i + 2 >= text.size() && (i + 1 == text.size() || text[i + 1] == '=')) {
            ++padding;
        } else if (!IsBase64Char(c)) {
            throw DecryptError("encrypted text is not Base64 (bad character at position " + std::to_string(i) + ")");
        }
    }
    std::vector<uint8_t> bytes(text.size() / 4 * 3);
    int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (decoded < 0) throw DecryptError("encrypted text is not Base64");
    // EVP_DecodeBlock counts three bytes for every four characters, padding included. QQ== gives
    // 3, less 2 for the padding, leaving one byte.
    bytes.resize(static_cast<size_t>(decoded) - padding);
    return bytes;
}

std::string EncodeBase64(const std::vector<uint8_t>& bytes) {
    // Four characters per started group of three bytes, plus one for the terminating zero OpenSSL
    // writes: 16 bytes need 25, trimmed to 24 below.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

const std::string& AES::SaltKey() { return SecuritySettings::Current().saltKey; }

const std::string& AES::VIKey() { return SecuritySettings::Current().viKey; }

std::string AES::Encrypt(const std::vector<uint8_t>& value, const std::string& password) {
    std::vector<uint8_t> padded = value;
    // Rounds up to whole blocks and fills with zeros: 20 bytes become 32, while 16 stay 16 and
    // empty input stays empty.
    padded.resize((value.size() + BLOCK - 1) / BLOCK * BLOCK, 0);
    return EncodeBase64(Run(padded, password, true));
}

std::string AES::Encrypt(const std::string& value, const std::string& password) {
    return Encrypt(std::vector<uint8_t>(value.begin(), value.end()), password);
}

std::string AES::Decrypt(const std::string& value, const std::string& password) {
    std::vector<uint8_t> cipher = DecodeBase64(value);
    // Tested here so that a shortened text is reported as DecryptError with its size, before Run
    // would fail on it.
    if (cipher.size() % BLOCK != 0) {
        throw DecryptError("encrypted text decodes to " + std::to_string(cipher.size()) +
                           " bytes, not whole 16-byte blocks");
    }
    std::vector<uint8_t> plain = Run(cipher, password, false);
    // The fill length is not stored anywhere, so the zeros added by Encrypt are removed by
    // stripping them from the end.
    std::string text = Utility::Utf8Text::Sanitize(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

}  // namespace Framework::Security::Cryptography
