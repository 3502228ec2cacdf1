/*
 * Converts numbers to text and back through two templates over the locale-independent to_chars and
 * from_chars. Floats get an extra step on each side that exchanges the point for the locale's
 * separator. The global locale is read on every call, so text written under one separator must be
 * read back under the same one.
 */
#include "persistence/utility/NumberText.h"

#include "persistence/utility/ParseError.h"

#include <charconv>
#include <locale>

namespace Framework::Utility {

namespace {

template <typename T>
std::string Format(T value) {
    // Room for any 64-bit integer or shortest float, which is why the result's error code is not
    // checked.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <typename T>
T Parse(std::string_view text, const char* what) {
    T value{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars is content with a valid prefix, so the end pointer must be compared too: "12a"
    // stops at the "a" and raises.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        throw ParseError("\"" + std::string(text) + "\" is not " + what);
    }
    return value;
}

}  // namespace

char NumberText::DecimalPoint() { return std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(); }

std::string NumberText::FromInt(int32_t value) { return Format(value); }

std::string NumberText::FromLong(int64_t value) { return Format(value); }

std::string NumberText::FromFloat(float value) {
    std::string text = Format(value);
    char point = DecimalPoint();
    for (char& c : text) {
        if (c == '.') c = point;
    }
    return text;
}

int32_t NumberText::ToInt(std::string_view text) { return Parse<int32_t>(text, "a 32-bit integer"); }

int64_t NumberText::ToLong(std::string_view text) { return Parse<int64_t>(text, "a 64-bit integer"); }

float NumberText::ToFloat(std::string_view text) {
    char point = DecimalPoint();
    std::string local(text);
    for (char& c : local) {
        // A point is only a decimal separator when the locale says so.
        if (c == '.' && point != '.') throw ParseError("\"" + local + "\" is not a number in the current locale");
        if (c == point) c = '.';
    }
    return Parse<float>(local, "a number in the current locale");
}

}  // namespace Framework::Utility
