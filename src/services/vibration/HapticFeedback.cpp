/*
 * Subscribes to three static combat signals and turns each into one tap on the injected vibration
 * system. Start and OnDestroy work as a pair: the handles saved when subscribing are what removal
 * needs.
 */
#include "services/vibration/HapticFeedback.h"

#include "combat/feedback/BlastSignal.h"
#include "combat/feedback/LandingSquash.h"
#include "engine/di/Inject.h"
#include "combat/LevelPlayBase.h"

void HapticFeedback::Start() {
    engine::di::Inject(this);
    shot = LevelPlayBase::PlayBazookaSound().Add(this, &HapticFeedback::OnShot);
    blast = BlastSignal::OnBlast().Add(this, &HapticFeedback::OnBlast);
    landing = LandingSquash::OnLanding().Add(this, &HapticFeedback::OnLanding);
    subscribed = true;
}

void HapticFeedback::OnDestroy() {
    // Without a Start before it there are no handles to give back.
    if (!subscribed) return;
    LevelPlayBase::PlayBazookaSound().Remove(shot);
    BlastSignal::OnBlast().Remove(blast);
    LandingSquash::OnLanding().Remove(landing);
    subscribed = false;
}

void HapticFeedback::OnShot() {
    if (vibrationSystem) vibrationSystem->LightVibrate();
}

void HapticFeedback::OnBlast(glm::vec3) {
    if (vibrationSystem) vibrationSystem->MediumVibrate();
}

void HapticFeedback::OnLanding(float strength) {
    if (!vibrationSystem) return;
    // The threshold is inclusive: with the default 0.6, a strength of 0.6 taps hard and 0.59
    // lightly.
    if (strength >= heavyLanding)
        vibrationSystem->HardVibrate();
    else
        vibrationSystem->LightVibrate();
}
