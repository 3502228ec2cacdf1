#pragma once
// Text forms of numbers kept in the store. Integers: decimal, leading minus, no grouping.
// Floats: the shortest text that reads back to the same float, with the decimal separator of the
// current locale (the global C++ locale); a text with another separator does not parse.
#include <cstdint>
#include <string>
#include <string_view>

namespace Framework::Utility {

class NumberText {
public:
    static std::string FromInt(int32_t value);
    static std::string FromLong(int64_t value);
    static std::string FromFloat(float value);
    // Each parse takes the whole text or raises ParseError (also for values out of range).
    static int32_t ToInt(std::string_view text);
    static int64_t ToLong(std::string_view text);
    static float ToFloat(std::string_view text);
    // The decimal separator of the current locale.
    static char DecimalPoint();
};

}  // namespace Framework::Utility
