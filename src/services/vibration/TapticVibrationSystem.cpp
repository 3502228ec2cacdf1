/*
 * Sends taps to the engine's haptics singleton, but only while the player's saved setting is on.
 */
#include "services/vibration/TapticVibrationSystem.h"

#include "engine/haptics/Haptics.h"
#include "services/vibration/VibrationSettings.h"

void TapticVibrationSystem::LightVibrate() {
    if (VibrationSettings::IsEnabled()) engine::Haptics::Get().Light();
}

void TapticVibrationSystem::MediumVibrate() {
    if (VibrationSettings::IsEnabled()) engine::Haptics::Get().Medium();
}

void TapticVibrationSystem::HardVibrate() {
    if (VibrationSettings::IsEnabled()) engine::Haptics::Get().Heavy();
}

void TapticVibrationSystem::VibrationOn() {
    // With the switch still off, this tap goes nowhere.
    LightVibrate();
    engine::Haptics::Get().SetActive(true);
}

// Unlike the taps, this does not look at the setting, so it still takes effect after the switch
// has saved "off".
void TapticVibrationSystem::VibrationOff() { engine::Haptics::Get().SetActive(false); }
