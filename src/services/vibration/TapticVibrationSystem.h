#pragma once
// Vibration through the engine's haptics layer (a phone's taptic engine, a controller's rumble).
// Its only state is the layer's master switch.
#include "services/vibration/IVibrationSystem.h"

class TapticVibrationSystem : public IVibrationSystem {
public:
    void Cancel() override {}
    void VibrationOn() override;
    void VibrationOff() override;
    void LightVibrate() override;
    void MediumVibrate() override;
    void HardVibrate() override;
};
