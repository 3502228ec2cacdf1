#pragma once
// A panel that slides between its own place and that place mirrored through its anchor on the
// chosen axes. Buttons call OpenPanel, ClosePanel and SwitchState.
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

#include <glm/vec3.hpp>

namespace engine {
class RectTransform;
}

namespace Framework::UI {

class SlideOutUIPanelComponent : public engine::Component {
public:
    bool horizontalSide = false;
    bool verticalSide = false;
    float openSpeed = 0.3f;
    float closeSpeed = 0.3f;
    engine::Ease openEase = engine::Ease::Unset;
    engine::Ease closeEase = engine::Ease::Unset;
    bool isOpened = false;
    glm::vec3 defPos{0.f};
    engine::RectTransform* rectTransform = nullptr;

    void Start() override;
    // The open place, or the mirrored one while closed.
    glm::vec3 getPosVecor() const;
    glm::vec3 HiddenPosition() const;
    void FastClose();
    void OpenPanel();
    void ClosePanel();
    void SwitchState();
    void MovePanel(const glm::vec3& pos, float speed, engine::Ease ease);
};

}  // namespace Framework::UI
