#pragma once
// Gives its mesh renderer's own material one of its textures, picked at random, when it starts.
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Texture;
}

namespace Framework::UI {

class RandomTextureChooser : public engine::Component {
public:
    std::vector<engine::Texture*> textures;

    void Start() override;
};

}  // namespace Framework::UI
