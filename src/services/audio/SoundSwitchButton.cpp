/*
 * Ties the saved sound setting, the two button pictures and both audio services together. Start
 * applies the saved choice and then listens for clicks; a click reads the setting again and flips
 * it through Enable or Disable.
 */
#include "services/audio/SoundSwitchButton.h"

#include "engine/core/GameObject.h"
#include "engine/di/Inject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"

void SoundSwitchButton::Start() {
    // Injection comes first, because Enable and Disable skip a service whose pointer is still
    // null.
    engine::di::Inject(this);
    if (IsEnabled())
        Enable();
    else
        Disable();
    if (engine::IsAlive(button)) {
        button->onClick.Add(this, &SoundSwitchButton::OnSwitchBtnClicked);
        listening = true;
    }
}

void SoundSwitchButton::OnDestroy() {
    // The listening flag keeps a component destroyed before Start from removing a handler it never
    // added.
    if (listening && engine::IsAlive(button)) button->onClick.Remove(this, &SoundSwitchButton::OnSwitchBtnClicked);
    listening = false;
}

// With nothing saved the sound is on; a stored value other than 1 counts as off.
bool SoundSwitchButton::IsEnabled() { return engine::PlayerPrefs::GetInt(SOUND_KEY, 1) == 1; }

void SoundSwitchButton::Enable() {
    engine::PlayerPrefs::SetInt(SOUND_KEY, 1);
    if (engine::IsAlive(onState)) onState->SetActive(true);
    if (engine::IsAlive(offState)) offState->SetActive(false);
    if (engine::IsAlive(soundAudioSystem)) soundAudioSystem->Unmute();
    if (engine::IsAlive(musicAudioSystem)) musicAudioSystem->Unmute();
}

void SoundSwitchButton::Disable() {
    engine::PlayerPrefs::SetInt(SOUND_KEY, 0);
    if (engine::IsAlive(onState)) onState->SetActive(false);
    if (engine::IsAlive(offState)) offState->SetActive(true);
    if (engine::IsAlive(soundAudioSystem)) soundAudioSystem->Mute();
    if (engine::IsAlive(musicAudioSystem)) musicAudioSystem->Mute();
}

void SoundSwitchButton::OnSwitchBtnClicked() {
    if (IsEnabled())
        Disable();
    else
        Enable();
}
