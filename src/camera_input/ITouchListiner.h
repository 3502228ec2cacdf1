#pragma once
// A component that wants touches on its object's 3D collider.
#include <glm/vec3.hpp>

namespace Framework::CameraInput {

class ITouchListiner {
public:
    virtual ~ITouchListiner() = default;
    // `_pos`: the world point where the touch ray hit the collider.
    virtual void OnTouch(const glm::vec3& _pos) = 0;
};

}  // namespace Framework::CameraInput
