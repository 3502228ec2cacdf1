#pragma once
// A tappable object of the demo scene: it listens to both detectors, pops, changes colour and
// says what reached it (on its label and in the log), so the detectors can be seen and checked.
#include "camera_input/IRayCastListiner.h"
#include "camera_input/ITouchListiner.h"
#include "engine/core/Component.h"

#include <string>

namespace engine {
class Text;
}

namespace Framework::CameraInput {

class DemoTouchTarget : public engine::Component, public IRayCastListiner, public ITouchListiner {
public:
    engine::Text* label = nullptr;
    int hits = 0;

    void RayCastClick() override;
    void OnTouch(const glm::vec3& _pos) override;

private:
    void Show(const std::string& how);
};

}  // namespace Framework::CameraInput
