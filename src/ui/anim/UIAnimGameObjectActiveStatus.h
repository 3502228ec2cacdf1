#pragma once
// Shows or hides its element by scale (its own scale, or zero), never by activation, so the
// element keeps running while hidden. Uses no tween and ignores animTime.
#include "ui/anim/UIAnimBase.h"

#include <glm/vec3.hpp>

namespace Framework::UI {

class UIAnimGameObjectActiveStatus : public UIAnimBase {
public:
    bool enableActiveStatus = false;
    bool endActiveStatus = true;
    glm::vec3 defScale{1.f};

    // Remembers the scale the element is shown at (instead of the base's wake step).
    void Awake() override;
    void EnableAnim() override;
    void PreAnim() override;
    void StartAnim() override;
    void SetObjectActiveStatus(bool status);
};

}  // namespace Framework::UI
