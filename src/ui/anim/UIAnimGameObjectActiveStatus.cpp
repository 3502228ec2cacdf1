/*
 * Fills in the UIAnimBase steps by switching the local scale between the remembered one and zero.
 */
#include "ui/anim/UIAnimGameObjectActiveStatus.h"

#include "engine/core/Transform.h"

namespace Framework::UI {

// Must be read before EnableAnim, which may set the scale to zero.
void UIAnimGameObjectActiveStatus::Awake() { defScale = transform()->LocalScale(); }

void UIAnimGameObjectActiveStatus::EnableAnim() { SetObjectActiveStatus(enableActiveStatus); }

// Already the end state, so StartAnim changes nothing more.
void UIAnimGameObjectActiveStatus::PreAnim() { SetObjectActiveStatus(endActiveStatus); }

void UIAnimGameObjectActiveStatus::StartAnim() { SetObjectActiveStatus(endActiveStatus); }

void UIAnimGameObjectActiveStatus::SetObjectActiveStatus(bool status) {
    transform()->SetLocalScale(status ? defScale : glm::vec3(0.f));
}

}  // namespace Framework::UI
