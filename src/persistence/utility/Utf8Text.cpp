/*
 * Decodes and encodes Unicode text without ever failing: bad input turns into U+FFFD. Next reads
 * one code point from UTF-8 and moves the index on, and Append writes one as UTF-8. The public
 * conversions loop over these two and handle surrogate pairs themselves.
 */
#include "persistence/utility/Utf8Text.h"

namespace Framework::Utility {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes one code point at text[i]; on an ill-formed sequence returns U+FFFD and skips the
// maximal subpart (the longest prefix that could still have started a valid sequence).
char32_t Next(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    int length;
    char32_t cp;
    // Bounds for the second byte only. The special leads narrow them to shut out overlong forms
    // (E0, F0), surrogates (ED) and values above U+10FFFF (F4).
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Stray continuation bytes and the leads C0, C1 and F5 to FF end here; the index has
        // already passed the byte, so the caller's loop advances.
        return REPLACEMENT;
    }
    for (int k = 1; k < length; ++k) {
        if (i >= text.size()) return REPLACEMENT;
        unsigned char b = byte(i);
        // The offending byte is not consumed, so the next call reads it as a lead: E2 82 41 gives
        // U+FFFD and then "A".
        if (b < low || b > high) return REPLACEMENT;
        low = 0x80;
        high = 0xBF;
        // For E2 82 AC the value grows from 2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

// Does not check cp: callers must pass no surrogate and nothing above U+10FFFF.
void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string Utf8Text::Sanitize(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) Append(out, Next(bytes, i));
    return out;
}

std::u16string Utf8Text::ToUtf16(std::string_view text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = Next(text, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf8Text::FromUtf16(std::u16string_view units) {
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            Append(out, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            // Skips the low surrogate just used, which would otherwise be read again as unpaired.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            Append(out, REPLACEMENT);
        } else {
            Append(out, unit);
        }
    }
    return out;
}

}  // namespace Framework::Utility
