#pragma once
// Shows one of its sprites, picked at random, each time it is enabled.
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Texture;
}

namespace Framework::UI {

class RandomSpriteChooser : public engine::Component {
public:
    std::vector<engine::Texture*> sprites;

    void OnEnable() override { LoadRandomSprite(); }
    void LoadRandomSprite();
};

}  // namespace Framework::UI
