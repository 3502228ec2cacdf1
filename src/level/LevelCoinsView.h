#pragma once
// Shows the coins collected in the level on the win panel ("+15"), multiplier included.
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace engine {
class Text;
}
class GameManager;

class LevelCoinsView : public engine::Component {
public:
    engine::Text* label = nullptr;
    GameManager* gameManager = nullptr;

    void Update() override;

private:
    int32_t shown = -1;
};
