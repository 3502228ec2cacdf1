#pragma once
// A panel that slides to the anchored position of a target rectangle and back.
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

#include <glm/vec3.hpp>

namespace engine {
class RectTransform;
}

namespace Framework::UI {

class SlideToPointUIPanelComponent : public engine::Component {
public:
    float openSpeed = 0.3f;
    float closeSpeed = 0.3f;
    engine::Ease openEase = engine::Ease::Unset;
    engine::Ease closeEase = engine::Ease::Unset;
    bool isOpened = false;
    engine::RectTransform* targetPoint = nullptr;
    glm::vec3 defPos{0.f};
    engine::RectTransform* rectTransform = nullptr;

    void Start() override;
    void OpenPanel();
    void ClosePanel();
    void SwitchState();
    void MovePanel(const glm::vec3& pos, float speed, engine::Ease ease);
};

}  // namespace Framework::UI
