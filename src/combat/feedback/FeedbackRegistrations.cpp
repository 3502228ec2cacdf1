/*
 * Ties the feedback component types to the names and fields that scene data uses. One function
 * registers six types on the registry it is given; the numeric fields come with a lower and an
 * upper bound, the references without.
 */
#include "combat/feedback/FeedbackRegistrations.h"

#include "combat/LevelPlayBase.h"
#include "combat/feedback/BlastSignal.h"
#include "combat/feedback/CameraShake.h"
#include "combat/feedback/CoinCounterFeedback.h"
#include "combat/feedback/LandingSquash.h"
#include "combat/feedback/ScreenFlash.h"
#include "combat/feedback/SlowMotionOverlay.h"
#include "combat/shooter/ImpulseScript.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"

void RegisterFeedbackComponents(engine::ComponentRegistry& r) {
    // Has no fields: the signal needs only its own transform and its switching on and off.
    r.Register<BlastSignal>("BlastSignal");
    // Zero is within bounds and acts as an off switch: Shake returns early on a zero duration,
    // OnBlast on a zero range.
    r.Register<CameraShake>("CameraShake")
        .Field("amplitude", &CameraShake::amplitude, 0.f, 5.f)
        .Field("duration", &CameraShake::duration, 0.f, 5.f)
        .Field("range", &CameraShake::range, 0.f, 1000.f);
    // With duration 0, Flash returns before it shows anything, so LateUpdate does not divide by
    // it.
    r.Register<ScreenFlash>("ScreenFlash")
        .Field("image", &ScreenFlash::image)
        .Field("peakAlpha", &ScreenFlash::peakAlpha, 0.f, 1.f)
        .Field("duration", &ScreenFlash::duration, 0.f, 5.f);
    r.Register<SlowMotionOverlay>("SlowMotionOverlay")
        .Field("image", &SlowMotionOverlay::image)
        .Field("maxAlpha", &SlowMotionOverlay::maxAlpha, 0.f, 1.f);
    // A popScale of at least 1 means the counter swells and does not shrink. With popDuration 0
    // the coin sound still plays, but the scale stays put.
    r.Register<CoinCounterFeedback>("CoinCounterFeedback")
        .Field("gameManager", &CoinCounterFeedback::gameManager)
        .Field("counter", &CoinCounterFeedback::counter)
        .Field("audioSource", &CoinCounterFeedback::audioSource)
        .Field("coinClip", &CoinCounterFeedback::coinClip)
        .Field("popScale", &CoinCounterFeedback::popScale, 1.f, 3.f)
        .Field("popDuration", &CoinCounterFeedback::popDuration, 0.f, 2.f);
    // The 0.9 limit on amount leaves a tenth of the height at full squash. A minImpactSpeed of 0
    // turns landing detection off.
    r.Register<LandingSquash>("LandingSquash")
        .Field("player", &LandingSquash::player)
        .Field("Visuals", &LandingSquash::Visuals)
        .Field("minImpactSpeed", &LandingSquash::minImpactSpeed, 0.f, 100.f)
        .Field("amount", &LandingSquash::amount, 0.f, 0.9f)
        .Field("duration", &LandingSquash::duration, 0.f, 2.f)
        .Field("LandingDust", &LandingSquash::LandingDust);
}
