#pragma once
// State of one file being loaded: where errors point, and references resolved once every object
// of the file exists.
#include "engine/data/DataError.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Object;

class LoadContext {
public:
    explicit LoadContext(std::string file) : file(std::move(file)) {}

    const std::string& File() const { return file; }
    [[noreturn]] void Fail(const std::string& jsonPath, const std::string& message) const {
        throw DataError(file, jsonPath, message);
    }

    // Objects that `{"ref": path}` is resolved against: a template's root, or a scene's roots.
    void SetRoots(std::vector<GameObject*> r, bool scene) {
        roots = std::move(r);
        sceneRoots = scene;
    }
    const std::vector<GameObject*>& Roots() const { return roots; }
    GameObject* ResolvePath(const std::string& path) const;

    void Defer(std::function<void()> resolve) { deferred.push_back(std::move(resolve)); }
    // Runs the deferred resolutions; they may Fail.
    void ResolveDeferred();

    // Changes to the running game that wait until the whole file has loaded; they must not fail.
    void OnCommit(std::function<void()> apply) { commits.push_back(std::move(apply)); }
    // Applies them in the order given; the loader calls it once nothing can fail any more.
    void Commit();

private:
    std::string file;
    std::vector<GameObject*> roots;
    bool sceneRoots = false;
    std::vector<std::function<void()>> deferred;
    std::vector<std::function<void()>> commits;
};

}  // namespace engine
