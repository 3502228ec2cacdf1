#pragma once
// Builds scenes from "Scenes/<name>.json" under the engine's asset folder.
#include "engine/core/SceneBuilder.h"

#include <memory>

namespace engine {

class SceneFileBuilder : public ISceneBuilder {
public:
    Result Build(const std::string& name, Scene& scene) override;
};

// The builder an engine that loads the game's scene files is made with: Engine eng{SceneFiles()}.
std::unique_ptr<ISceneBuilder> SceneFiles();

}  // namespace engine
