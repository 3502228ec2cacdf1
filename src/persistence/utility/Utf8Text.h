#pragma once
// UTF-8 checks and conversions for bytes that come from outside (decrypted values, byte arrays).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Framework::Utility {

class Utf8Text {
public:
    // The text with every ill-formed sequence replaced by U+FFFD (one per maximal bad subpart).
    static std::string Sanitize(std::string_view bytes);
    // UTF-16 code units of a UTF-8 text; ill-formed sequences become U+FFFD.
    static std::u16string ToUtf16(std::string_view text);
    // UTF-8 of UTF-16 code units; unpaired surrogates become U+FFFD.
    static std::string FromUtf16(std::u16string_view units);
};

}  // namespace Framework::Utility
