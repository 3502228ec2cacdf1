#pragma once
// One physics bone of an active ragdoll: its joint's drive follows the matching animated bone.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class ConfigurableJoint;
}  // namespace engine

class BoneMotionCopy : public engine::Component {
public:
    engine::GameObject* copiedBone = nullptr;
    engine::ConfigurableJoint* joint = nullptr;

    void Update() override;
};
