#pragma once
// Raised when a stored or given text is not in the form expected (a number, a colour, a record).
#include <stdexcept>
#include <string>

namespace Framework {

class ParseError : public std::runtime_error {
public:
    explicit ParseError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Framework
