/*
 * Scales its object as the pointer enters and leaves, and answers a click with a sound and a light
 * vibration. OnDestroy takes the click handler off, so a button that outlives the effect does not
 * call into it.
 */
#include "ui/anim/ButtonClickEffect.h"

#include "engine/core/GameObject.h"
#include "engine/di/Inject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "services/audio/SoundAudioSystem.h"
#include "services/vibration/IVibrationSystem.h"

namespace Framework::UI {

void ButtonClickEffect::Start() {
    engine::di::Inject(this);
    button = gameObject()->GetComponent<engine::Button>();
    // Without a button there are no clicks to answer, but the pointer handlers still scale the
    // object.
    if (!button) return;
    button->onClick.Add(this, &ButtonClickEffect::OnBtnClicked);
}

void ButtonClickEffect::OnDestroy() {
    if (engine::IsAlive(button)) button->onClick.Remove(this, &ButtonClickEffect::OnBtnClicked);
}

void ButtonClickEffect::OnPointerEnter(engine::PointerEventData&) {
    engine::Tweens::Scale(transform(), downScale, downScaleTime);
}

void ButtonClickEffect::OnPointerExit(engine::PointerEventData&) {
    engine::Tweens::Scale(transform(), upScale, upScaleTime);
}

void ButtonClickEffect::OnBtnClicked() {
    // Volume 1, no loop, heard while the listener is paused.
    if (engine::IsAlive(audioSystem)) audioSystem->PlaySound(soundClip, 1.f, false, true);
    // The setting is not checked here, as the vibration systems check it before each tap.
    if (vibrationSystem) vibrationSystem->LightVibrate();
}

}  // namespace Framework::UI
