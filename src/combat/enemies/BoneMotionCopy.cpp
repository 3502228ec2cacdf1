/*
 * Hands the animated bone's rotation to the joint as its target every frame, skipping frames where
 * either is gone.
 */
#include "combat/enemies/BoneMotionCopy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"

void BoneMotionCopy::Update() {
    if (engine::IsAlive(joint) && engine::IsAlive(copiedBone)) joint->SetTargetRotation(copiedBone->transform()->Rotation());
}
