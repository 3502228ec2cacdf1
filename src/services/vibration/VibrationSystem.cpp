/*
 * Drives the phone's vibrator through Java calls. The constructor finds the service once and keeps
 * the references. Each tap then becomes a duration, passes Allowed(), which reads the setting and
 * asks the device, and only then reaches the service.
 */
#include "services/vibration/VibrationSystem.h"

#include "services/vibration/VibrationSettings.h"

using engine::AndroidBridge;
using engine::JavaArg;

// The lookups must stay in this order, as each uses the reference found just before it: class,
// running activity, service.
VibrationSystem::VibrationSystem() {
    engine::IAndroidBridge& bridge = AndroidBridge::Get();
    unityPlayer = bridge.FindClass(PLAYER_CLASS);
    currentActivity = bridge.GetStaticObjectField(unityPlayer, "currentActivity", "Landroid/app/Activity;");
    sysService = bridge.CallObjectMethod(currentActivity, "getSystemService", {JavaArg::Text("vibrator")});
}

bool VibrationSystem::HasVibrator() { return AndroidBridge::Get().CallBoolMethod(sysService, "hasVibrator", {}); }

// The setting first: with vibration off the service is not asked at all.
bool VibrationSystem::Allowed() { return VibrationSettings::IsEnabled() && HasVibrator(); }

void VibrationSystem::Vibrate(int milliseconds) {
    if (!Allowed()) return;
    // Vibrator.vibrate takes the duration as a Java long.
    AndroidBridge::Get().CallVoidMethod(sysService, "vibrate", {JavaArg::Long(milliseconds)});
}

// The three strengths differ in duration alone: 50, 100 and 200 ms.
void VibrationSystem::LightVibrate() { Vibrate(LIGHT_MS); }
void VibrationSystem::MediumVibrate() { Vibrate(MEDIUM_MS); }
void VibrationSystem::HardVibrate() { Vibrate(HARD_MS); }

void VibrationSystem::Cancel() {
    if (!Allowed()) return;
    AndroidBridge::Get().CallVoidMethod(sysService, "cancel", {});
}

void VibrationSystem::VibrationOn() { LightVibrate(); }
void VibrationSystem::VibrationOff() { Cancel(); }
