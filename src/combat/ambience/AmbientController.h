#pragma once
// Picks the level's sky and fog colour: a fixed entry or, when asked, a random one.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace engine {
class Material;
}

class AmbientController : public engine::Component {
public:
    std::vector<engine::Material*> Skyboxes;
    std::vector<engine::Color> FogColors;
    bool randomEnvironment = false;
    int32_t index = 0;

    void Start() override;
    void ChangeSettingsOnGame(int32_t i);
};
