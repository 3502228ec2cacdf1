#pragma once
// An argument that must name something present named nothing; ParamName() tells which.
#include <stdexcept>
#include <string>

namespace Framework::Persistence {

class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(const std::string& paramName)
        : std::invalid_argument("Value cannot be null. Parameter name: " + paramName), paramName(paramName) {}
    const std::string& ParamName() const { return paramName; }

private:
    std::string paramName;
};

}  // namespace Framework::Persistence
