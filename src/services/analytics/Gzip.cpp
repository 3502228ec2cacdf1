/*
 * Turns a block of bytes into a gzip stream and back, each in one call with its own zlib state on
 * the stack. Compression throws when zlib fails, while decompression reports failure through its
 * return value.
 */
#include "services/analytics/Gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace analytics {

namespace {
constexpr int GZIP_WINDOW = 15 + 16;  // zlib's way of asking for a gzip header and trailer
}

std::string GzipCompress(std::string_view data) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: deflateInit2 failed");
    // The bound is asked for after deflateInit2, so it counts the gzip wrapper too, and one
    // deflate call with Z_FINISH can complete the stream.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int code = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (code != Z_STREAM_END) throw std::runtime_error("gzip: deflate did not finish");
    return out;
}

bool GzipDecompress(std::string_view stream, std::string& data) {
    z_stream z{};
    if (inflateInit2(&z, GZIP_WINDOW) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    data.clear();
    char chunk[16384];
    int code = Z_OK;
    while (code == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        code = inflate(&z, Z_NO_FLUSH);
        // What avail_out has left is unused room: 20000 decoded bytes arrive as 16384 and then
        // 3616. On a false return, data keeps what was decoded before the failure.
        data.append(chunk, sizeof chunk - z.avail_out);
        if (code == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    inflateEnd(&z);
    return code == Z_STREAM_END;
}

}  // namespace analytics
