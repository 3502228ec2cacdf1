/*
 * Builds the resource path from the number, so 7 gives "Levels/Level7".
 */
#include "level/flow/LevelLoaderPatchProvider.h"

namespace Framework {

std::string LevelLoaderPatchProvider::GetPath() const { return "Levels/Level" + std::to_string(levelNumber); }

}  // namespace Framework
