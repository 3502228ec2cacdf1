#pragma once
// Shows the sprite of a given index on its UI image.
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Texture;
}

namespace Framework::UI {

class SpriteChooser : public engine::Component {
public:
    std::vector<engine::Texture*> sprites;

    void LoadSprite(int _spriteNumber);
};

}  // namespace Framework::UI
