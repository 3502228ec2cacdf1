#pragma once
// Fills a scene that is being loaded. The engine knows no file format: it is given a builder at
// start-up (engine/data/SceneFileBuilder.h builds scenes from the game's scene files).
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;

class ISceneBuilder {
public:
    virtual ~ISceneBuilder() = default;

    struct Result {
        std::vector<GameObject*> objects;  // every object made, to wake once the scene runs
        std::string error;                 // why the scene could not be built; empty when it was
    };
    // Fills `scene`, not yet running, with the scene called `name`. On an error the engine removes
    // whatever the builder left in `scene`.
    virtual Result Build(const std::string& name, Scene& scene) = 0;
};

}  // namespace engine
