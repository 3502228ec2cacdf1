#pragma once
// Raised when an encrypted text cannot be decoded (not Base64, or not whole cipher blocks).
#include <stdexcept>
#include <string>

namespace Framework::Security::Cryptography {

class DecryptError : public std::runtime_error {
public:
    explicit DecryptError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Framework::Security::Cryptography
