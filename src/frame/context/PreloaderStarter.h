#pragma once
// Switches from the preloader scene to the game scene `loadTime` seconds of scaled time after it
// starts (so a time scale of 0 holds the switch).
#include "engine/core/Component.h"

#include <string>

namespace Framework::Contexts {

class PreloaderStarter : public engine::Component {
public:
    static constexpr float DEFAULT_LOAD_TIME = 2.0f;

    std::string nextSceneName;
    float loadTime = DEFAULT_LOAD_TIME;

    void Start() override;
    // Loads `nextSceneName` in single mode: the preloader scene, its root and container go away.
    void NewScene();
};

}  // namespace Framework::Contexts
