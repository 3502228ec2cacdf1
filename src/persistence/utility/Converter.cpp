/*
 * Turns text into colours, JSON, digests and UTF-16 bytes, and numbers into short display forms.
 * The functions keep no state. Bad input is reported by exception: ParseError for colour and JSON
 * text, std::invalid_argument for an odd byte count. GetKNotation picks a power of 1000 and leaves
 * the rounding to FormatOptionalDecimals, which works on decimal digits instead of on the double.
 */
#include "persistence/utility/Converter.h"

#include "persistence/utility/ParseError.h"
#include "persistence/utility/NumberText.h"
#include "persistence/utility/Utf8Text.h"

#include <openssl/evp.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace Framework::Utility {

namespace {

// The character must already be known to be a hexadecimal digit; anything else gives a meaningless
// number.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// At least two digits, sign in front: the "00" pattern.
std::string TwoDigits(int64_t v) {
    std::string digits = std::to_string(std::llabs(v));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

// A positive double with at most `decimals` decimals and no trailing zeros ("0.##" patterns). As
// with .NET custom formats, the value is first taken to 15 significant digits and then rounded
// half away from zero on those digits.
std::string FormatOptionalDecimals(double value, int decimals) {
    char buffer[64];
    // One digit before the point and 14 after it make the 15 significant digits.
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    std::string text = buffer;
    size_t ePos = text.find('e');
    std::string digits;
    // Collecting just the digits drops the decimal separator, whichever one the C locale prints.
    for (size_t i = 0; i < ePos; ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) digits += text[i];
    }
    int exponent = std::atoi(text.c_str() + ePos + 1);
    int integerDigits = exponent + 1;
    // Digits as a whole number scaled by 10^-decimals, rounded on the first dropped digit.
    int keep = integerDigits + decimals;
    // With 1.234567 and 3 decimals, keep is 4: "1234" is kept, the next digit 5 rounds it to
    // "1235", and the split below gives 1 and 235.
    std::string kept;
    // The first significant digit lies more than one place beyond the last kept decimal, so the
    // value rounds to zero.
    if (keep < 0) {
        kept = "0";
    } else {
        kept = digits.substr(0, std::min<size_t>(keep, digits.size()));
        while (static_cast<int>(kept.size()) < keep) kept += '0';
        if (static_cast<size_t>(keep) < digits.size() && digits[keep] >= '5') {
            // The carry runs left through nines: 9.9996 with 3 decimals keeps "9999", which turns
            // to "0000" and gains a leading 1, giving 10. When keep is 0 the text is empty and a
            // round-up gives just "1".
            int i = static_cast<int>(kept.size()) - 1;
            for (; i >= 0 && kept[i] == '9'; --i) kept[i] = '0';
            if (i < 0) {
                kept.insert(0, "1");
            } else {
                ++kept[i];
            }
        }
        if (kept.empty()) kept = "0";
    }
    while (static_cast<int>(kept.size()) <= decimals) kept.insert(kept.begin(), '0');
    // The padding above leaves at least one digit before the decimals, so this length is never
    // zero or negative.
    std::string whole = kept.substr(0, kept.size() - decimals);
    std::string fraction = kept.substr(kept.size() - decimals);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    return fraction.empty() ? whole : whole + NumberText::DecimalPoint() + fraction;
}

}  // namespace

engine::Color Converter::StringToColor(const std::string& s) {
    if (s.empty()) return {0.5f, 0.5f, 0.5f, 1.0f};
    // A bare "0x" is not taken as a prefix; its x then fails the digit check.
    size_t start = (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) ? 2 : 0;
    std::string_view digits = std::string_view(s).substr(start);
    bool hex = !digits.empty();
    for (char c : digits) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
    if (!hex) throw ParseError("\"" + s + "\" is not a hexadecimal colour");
    // Leading zeros do not count against the 32 bits: "000000FF00" is a valid value.
    size_t firstSignificant = digits.find_first_not_of('0');
    digits = firstSignificant == std::string_view::npos ? digits.substr(digits.size() - 1) : digits.substr(firstSignificant);
    if (digits.size() > 8) throw ParseError("\"" + s + "\" is a hexadecimal value beyond 32 bits");
    uint32_t n = 0;
    // At most 8 digits remain, so n cannot overflow. "0xFF8000" gives red 255, green 128 and blue
    // 0 before scaling; a fourth, higher byte is ignored.
    for (char c : digits) n = n * 16 + static_cast<uint32_t>(HexDigitValue(c));
    return {static_cast<float>((n >> 16) & 255) / 255.0f, static_cast<float>((n >> 8) & 255) / 255.0f,
            static_cast<float>(n & 255) / 255.0f, 1.0f};
}

std::optional<nlohmann::json> Converter::TextToJSON(const std::string& txt) {
    if (txt.empty()) return std::nullopt;
    try {
        return nlohmann::json::parse(txt);
    } catch (const nlohmann::json::exception& e) {  // also out_of_range: a number beyond a double
        throw ParseError(std::string("malformed JSON text: ") + e.what());
    }
}

std::string Converter::SecondsToTimeString(int seconds) { return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60); }

std::string Converter::Md5Sum(const std::string& strToEncrypt) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 digest failed");
    }
    static const char HEX[] = "0123456789abcdef";
    std::string text;
    // Each byte gives its high half first, so the 16 bytes of MD5 become 32 digits.
    for (unsigned int i = 0; i < length; ++i) {
        text += HEX[digest[i] >> 4];
        text += HEX[digest[i] & 15];
    }
    return text;
}

// For 1500 the powers tried are 1, 1000 and 1000000; the loop stops at the last with e = 3, giving
// 1.5 and "1,5k". Adding 1 to the value lets an exact 1000 move on to "k". Zero and negative
// values stop at the first power and are written in full.
std::string Converter::GetKNotation(int64_t value) {
    static const char* SUFFIXES[] = {"", "k", "M", "G", "T", "P", "E", "Z", "Y"};
    // e ends as the largest multiple of 3 with 10^e <= value (below 3 for anything under 1000).
    int e = -6;
    double p;
    do {
        p = std::pow(10.0, e + 6);
        e += 3;
    } while (p < static_cast<double>(value) + 1.0);
    if (e < 3) {
        std::ostringstream grouped;
        grouped.imbue(std::locale());
        grouped << value;
        return grouped.str();
    }
    double d = static_cast<double>(value) / std::pow(10.0, e);
    // Thousands show up to two decimals, larger units up to three.
    std::string text = FormatOptionalDecimals(d, e == 3 ? 2 : 3) + SUFFIXES[e / 3];
    for (char& c : text) {
        if (c == '.') c = ',';
    }
    return text;
}

std::vector<uint8_t> Converter::StringToBytesArray(const std::string& str) {
    std::vector<uint8_t> bytes;
    // A unit 0x0416 becomes the bytes 0x16, 0x04 on any machine, because the halves are taken by
    // arithmetic and not from memory.
    for (char16_t unit : Utf8Text::ToUtf16(str)) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xff));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return bytes;
}

std::string Converter::BytesArrayToString(const std::vector<uint8_t>& bytes) {
    // The loop below reads bytes in pairs and would run past the end on an odd count.
    if (bytes.size() % 2 != 0) {
        throw std::invalid_argument("byte array of " + std::to_string(bytes.size()) + " bytes is not UTF-16 text");
    }
    std::u16string units;
    for (size_t i = 0; i < bytes.size(); i += 2) units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    return Utf8Text::FromUtf16(units);
}

}  // namespace Framework::Utility
