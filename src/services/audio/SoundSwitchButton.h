/*
 * Declares a scene component that drives the sound and music services as one, so they are muted
 * and unmuted together.
 */
#pragma once
// The player's on/off switch for all audio; the choice is kept under "soundEnableStatus".
#include "engine/core/Component.h"
#include "engine/di/Injections.h"
#include "services/audio/MusicAudioSystem.h"
#include "services/audio/SoundAudioSystem.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class SoundSwitchButton : public engine::Component {
public:
    static constexpr const char* SOUND_KEY = "soundEnableStatus";

    // The button and the two state objects may be missing; each is checked before use.
    engine::Button* button = nullptr;
    engine::GameObject* onState = nullptr;
    engine::GameObject* offState = nullptr;

    static void DeclareInjections(engine::di::Injections<SoundSwitchButton>& in) {
        in.Field(&SoundSwitchButton::soundAudioSystem).Field(&SoundSwitchButton::musicAudioSystem);
    }

    void Start() override;
    void OnDestroy() override;

    // Static, as the state lives in PlayerPrefs and not in a member.
    static bool IsEnabled();
    void Enable();
    void Disable();
    void OnSwitchBtnClicked();

private:
    // Both services are filled by injection in Start and are null until then.
    SoundAudioSystem* soundAudioSystem = nullptr;
    MusicAudioSystem* musicAudioSystem = nullptr;
    bool listening = false;
};
