/*
 * Signs a request body in two steps, a raw HMAC-SHA256 and then its Base64 text, and throws if
 * OpenSSL yields no MAC.
 */
#include "services/analytics/RequestSigner.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace analytics {

std::string SignBody(std::string_view body, std::string_view secretKey) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLength = 0;
    if (!HMAC(EVP_sha256(), secretKey.data(), static_cast<int>(secretKey.size()),
              reinterpret_cast<const unsigned char*>(body.data()), body.size(), mac, &macLength))
        throw std::runtime_error("HMAC-SHA256 failed");
    // A 32-byte MAC gives 4 * ((32 + 2) / 3) = 44 characters. EVP_EncodeBlock also writes a
    // closing NUL, which lands on the string's own terminator.
    std::string encoded(4 * ((macLength + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), mac, static_cast<int>(macLength));
    encoded.resize(static_cast<size_t>(written));
    return encoded;
}

}  // namespace analytics
