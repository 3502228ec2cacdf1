#pragma once
// A shared resource loaded by path (material, audio clip, texture...). Owned by Resources.
#include <string>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& Path() const { return path; }
    void SetPath(const std::string& p) { path = p; }

private:
    std::string path;
};

}  // namespace engine
