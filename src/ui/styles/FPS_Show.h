#pragma once
// Developer aid: shows the frame rate of the last frame (real time, cut to a whole number).
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace Framework::UI {

class FPS_Show : public engine::Component {
public:
    engine::Text* fpsText = nullptr;

    void Update() override;
};

}  // namespace Framework::UI
