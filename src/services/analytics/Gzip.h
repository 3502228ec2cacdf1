#pragma once
// Gzip (RFC 1952) compression of a request body, and the reverse for tests and replies.
#include <string>
#include <string_view>

namespace analytics {

// The gzip stream of `data`.
std::string GzipCompress(std::string_view data);
// The data of a gzip stream; false when the stream is not valid gzip.
bool GzipDecompress(std::string_view stream, std::string& data);

}  // namespace analytics
