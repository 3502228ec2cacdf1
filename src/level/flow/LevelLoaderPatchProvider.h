#pragma once
// The path of level template n: "Levels/Level{n}".
#include "level/flow/IPathProvider.h"

#include <cstdint>
#include <string>

namespace Framework {

class LevelLoaderPatchProvider : public IPathProvider {
public:
    explicit LevelLoaderPatchProvider(int32_t levelNumber) : levelNumber(levelNumber) {}
    std::string GetPath() const override;

private:
    int32_t levelNumber;
};

}  // namespace Framework
