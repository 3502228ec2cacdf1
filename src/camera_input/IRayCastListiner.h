#pragma once
// A component that wants taps on its object's 2D collider.
namespace Framework::CameraInput {

class IRayCastListiner {
public:
    virtual ~IRayCastListiner() = default;
    virtual void RayCastClick() = 0;
};

}  // namespace Framework::CameraInput
