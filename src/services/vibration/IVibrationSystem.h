#pragma once
// Haptic feedback: three strengths of tap and an on/off pair.
class IVibrationSystem {
public:
    virtual ~IVibrationSystem() = default;
    virtual void Cancel() = 0;
    virtual void VibrationOn() = 0;
    virtual void VibrationOff() = 0;
    virtual void LightVibrate() = 0;
    virtual void MediumVibrate() = 0;
    virtual void HardVibrate() = 0;
};
