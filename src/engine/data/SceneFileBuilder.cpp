/*
 * Turns a scene name into loaded objects or an error text, so a missing file or a DataError from
 * loading reaches the caller through the Result.
 */
#include "engine/data/SceneFileBuilder.h"

#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"

#include <filesystem>
#include <memory>

namespace engine {

ISceneBuilder::Result SceneFileBuilder::Build(const std::string& name, Scene& scene) {
    Result result;
    std::string file = "Scenes/" + name + ".json";
    std::error_code ec;
    // The error_code overload keeps a failing file check from throwing; such a failure is reported
    // as not found too.
    if (!std::filesystem::exists(Resources::FullPath(file), ec) || ec) {
        result.error = file + ": scene \"" + name + "\" not found";
        return result;
    }
    try {
        result.objects = SceneFile::LoadScene(name, &scene);
    } catch (const DataError& err) {
        result.objects.clear();
        result.error = err.what();
    }
    return result;
}

std::unique_ptr<ISceneBuilder> SceneFiles() { return std::make_unique<SceneFileBuilder>(); }

}  // namespace engine
