#pragma once
// Runs once when the game scene starts: injects itself and initialises the tween package with its
// default settings.
#include "engine/core/Component.h"

namespace Framework::Contexts {

class GameSceneStarter : public engine::Component {
public:
    void Start() override;
};

}  // namespace Framework::Contexts
