#pragma once
#include "engine/core/SceneManager.h"

#include <string>

namespace Framework::Controllers::Loader {

// Replaces (single mode) or adds (additive mode) a scene by name, with a loading view meanwhile.
class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;
    virtual void StartLoad(const std::string& sceneName, engine::LoadSceneMode mode) = 0;
};

}  // namespace Framework::Controllers::Loader
