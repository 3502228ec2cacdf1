#pragma once
// The collector's request signature: Base64 of HMAC-SHA256 over the exact body bytes (the gzipped
// bytes when the body is compressed), keyed with the secret key.
#include <string>
#include <string_view>

namespace analytics {

std::string SignBody(std::string_view body, std::string_view secretKey);

}  // namespace analytics
