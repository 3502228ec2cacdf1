#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A scene or template file that cannot be loaded: names the file and the JSON path.
class DataError : public std::runtime_error {
public:
    DataError(const std::string& file, const std::string& jsonPath, const std::string& message)
        : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message),
          file(file), jsonPath(jsonPath), detail(message) {}

    std::string file;
    std::string jsonPath;
    std::string detail;
};

}  // namespace engine
