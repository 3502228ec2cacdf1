#pragma once
// Where the level template to load is stored: its resource path.
#include <string>

namespace Framework {

class IPathProvider {
public:
    virtual ~IPathProvider() = default;
    virtual std::string GetPath() const = 0;
};

}  // namespace Framework
