#pragma once
// Text conversions and number formatting.
#include "engine/core/Color.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Framework::Utility {

class Converter {
public:
    // Empty text: grey. Otherwise hexadecimal (optional 0x) of a 32-bit number whose low three bytes
    // are red, green and blue; alpha 1. Raises ParseError for a text that is not such a number.
    static engine::Color StringToColor(const std::string& s);
    // Nothing for an empty text, else the parsed document; raises ParseError for malformed JSON.
    static std::optional<nlohmann::json> TextToJSON(const std::string& txt);
    // "mm:ss" with whole minutes not capped (3600 gives "60:00").
    static std::string SecondsToTimeString(int seconds);
    // MD5 of the UTF-8 bytes as 32 lowercase hexadecimal digits.
    static std::string Md5Sum(const std::string& strToEncrypt);
    // 999 -> "999", 1500 -> "1,5k", 1234567 -> "1,235M" (grouping and decimal text from the locale).
    static std::string GetKNotation(int64_t value);
    // UTF-16 code units of the text, low byte first.
    static std::vector<uint8_t> StringToBytesArray(const std::string& str);
    // The inverse; raises std::invalid_argument for an odd byte count.
    static std::string BytesArrayToString(const std::vector<uint8_t>& bytes);
};

}  // namespace Framework::Utility
