#pragma once
// The press effect of a button: it shrinks a little while pressed and springs back on release;
// a click plays the button's sound through the sound service and asks for a light haptic tap.
#include "engine/core/Component.h"
#include "engine/di/Injections.h"
#include "engine/ui/PointerHandlers.h"
#include "services/audio/SoundAudioSystem.h"
#include "services/vibration/IVibrationSystem.h"

#include <glm/vec3.hpp>

namespace engine {
class AudioClip;
class Button;
}  // namespace engine

namespace Framework::UI {

class ButtonClickEffect : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    SoundAudioSystem* audioSystem = nullptr;
    IVibrationSystem* vibrationSystem = nullptr;
    glm::vec3 upScale{1.f};
    glm::vec3 downScale{0.96f};
    float downScaleTime = 0.075f;
    float upScaleTime = 0.25f;
    engine::Button* button = nullptr;
    engine::AudioClip* soundClip = nullptr;

    static void DeclareInjections(engine::di::Injections<ButtonClickEffect>& in) {
        in.Field(&ButtonClickEffect::audioSystem).Field(&ButtonClickEffect::vibrationSystem);
    }

    void Start() override;
    void OnDestroy() override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnBtnClicked();
};

}  // namespace Framework::UI
