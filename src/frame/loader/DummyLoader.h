#pragma once
// Loads a scene in one step, without a loading view.
#include "engine/core/Component.h"
#include "frame/loader/ISceneLoader.h"

namespace Framework::Controllers::Loader {

class DummyLoader : public engine::Component, public ISceneLoader {
public:
    void StartLoad(const std::string& sceneName, engine::LoadSceneMode mode) override;
};

}  // namespace Framework::Controllers::Loader
