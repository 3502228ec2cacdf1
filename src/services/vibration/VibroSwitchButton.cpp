/*
 * Keeps the saved vibration setting, the two state objects and the vibration system in step. Start
 * applies the saved setting, and each click flips it through Enable or Disable.
 */
#include "services/vibration/VibroSwitchButton.h"

#include "engine/core/GameObject.h"
#include "engine/di/Inject.h"
#include "engine/ui/Button.h"
#include "services/vibration/VibrationSettings.h"

void VibroSwitchButton::Start() {
    engine::di::Inject(this);
    // Either branch also writes the setting back, so a first run with nothing saved reads the
    // default 1 and stores it.
    if (IsEnabled())
        Enable();
    else
        Disable();
    if (engine::IsAlive(button)) {
        button->onClick.Add(this, &VibroSwitchButton::OnSwitchBtnClicked);
        listening = true;
    }
}

void VibroSwitchButton::OnDestroy() {
    // Removes the handler only if Start added it and the button still exists.
    if (listening && engine::IsAlive(button)) button->onClick.Remove(this, &VibroSwitchButton::OnSwitchBtnClicked);
    listening = false;
}

bool VibroSwitchButton::IsEnabled() { return VibrationSettings::IsEnabled(); }

void VibroSwitchButton::Enable() {
    // Saved before VibrationOn is called, because a tap is dropped while the setting still reads
    // off.
    engine::PlayerPrefs::SetInt(VibrationSettings::VIBRO_KEY, 1);
    if (engine::IsAlive(onState)) onState->SetActive(true);
    if (engine::IsAlive(offState)) offState->SetActive(false);
    if (vibrationSystem) vibrationSystem->VibrationOn();
}

void VibroSwitchButton::Disable() {
    engine::PlayerPrefs::SetInt(VibrationSettings::VIBRO_KEY, 0);
    if (engine::IsAlive(onState)) onState->SetActive(false);
    if (engine::IsAlive(offState)) offState->SetActive(true);
    if (vibrationSystem) vibrationSystem->VibrationOff();
}

void VibroSwitchButton::OnSwitchBtnClicked() {
    if (IsEnabled()) {
        Disable();
    } else {
        Enable();
        if (vibrationSystem) vibrationSystem->LightVibrate();
    }
}
