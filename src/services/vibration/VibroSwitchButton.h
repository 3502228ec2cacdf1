/*
 * Declares a component that shows the saved vibration state with a pair of objects and lets a
 * button flip it.
 */
#pragma once
// The player's on/off switch for vibration; the choice is kept under "vibroEnableStatus".
#include "engine/core/Component.h"
#include "engine/di/Injections.h"
#include "services/vibration/IVibrationSystem.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class VibroSwitchButton : public engine::Component {
public:
    // Without a live button the saved state is still applied and shown, but cannot be clicked.
    engine::Button* button = nullptr;
    engine::GameObject* onState = nullptr;
    engine::GameObject* offState = nullptr;

    static void DeclareInjections(engine::di::Injections<VibroSwitchButton>& in) {
        in.Field(&VibroSwitchButton::vibrationSystem);
    }

    void Start() override;
    void OnDestroy() override;

    static bool IsEnabled();
    void Enable();
    void Disable();
    void OnSwitchBtnClicked();

private:
    IVibrationSystem* vibrationSystem = nullptr;
    // True while the click handler is added, so OnDestroy knows whether there is one to remove.
    bool listening = false;
};
