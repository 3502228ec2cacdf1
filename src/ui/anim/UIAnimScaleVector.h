#pragma once
// Scales its own transform per axis: rests at `enableScale`, then `startScale` to `endScale`.
#include "engine/tween/Ease.h"
#include "ui/anim/UIAnimBase.h"

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace Framework::UI {

class UIAnimScaleVector : public UIAnimBase {
public:
    engine::Transform* trans = nullptr;
    glm::vec3 enableScale{0.f};
    glm::vec3 startScale{0.f};
    glm::vec3 endScale{1.f};
    engine::Ease animEndEase = engine::Ease::Unset;
    float easeOvershoot = 1.f;

    void InitAnimComponents() override;
    void EnableAnim() override;
    void PreAnim() override;
    void StartAnim() override;
};

}  // namespace Framework::UI
