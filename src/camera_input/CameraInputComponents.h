#pragma once

namespace Framework::CameraInput {

// Registers the camera rigs and the touch detectors.
void RegisterCameraInputComponents();

}  // namespace Framework::CameraInput
