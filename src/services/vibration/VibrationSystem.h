#pragma once
// Vibration through the Android vibrator service, reached over the engine's Android bridge. Off
// Android the bridge finds nothing, and every call does nothing.
#include "engine/android/IAndroidBridge.h"
#include "services/vibration/IVibrationSystem.h"

class VibrationSystem : public IVibrationSystem {
public:
    // The game's activity class, which exposes the running activity in a static field.
    static constexpr const char* PLAYER_CLASS = "org.blastback.game.GameActivity";
    static constexpr int LIGHT_MS = 50;
    static constexpr int MEDIUM_MS = 100;
    static constexpr int HARD_MS = 200;

    engine::JavaRef unityPlayer = 0;
    engine::JavaRef currentActivity = 0;
    engine::JavaRef sysService = 0;

    VibrationSystem();

    void Cancel() override;
    void VibrationOn() override;
    void VibrationOff() override;
    void LightVibrate() override;
    void MediumVibrate() override;
    void HardVibrate() override;

private:
    bool HasVibrator();
    bool Allowed();
    void Vibrate(int milliseconds);
};
