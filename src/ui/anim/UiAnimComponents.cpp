/*
 * Describes the UI animation components to the engine's component registry, under the names by
 * which scenes and delayed calls refer to them. One helper handles the appear animations, one the
 * sliding panels and one the remaining effects, and all write to the same registry. An entry ties
 * a name to a class and can add settable fields, limits for their values and methods callable by
 * name. The strings are a contract with their users, so a renamed member needs its string kept or
 * changed on both sides.
 */
#include "ui/anim/UiAnimComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "ui/anim/ButtonClickEffect.h"
#include "ui/anim/CountdownEffect.h"
#include "ui/anim/ScalePulsationDotTween.h"
#include "ui/anim/SecondsCountdownEffect.h"
#include "ui/anim/SlideOutUIPanelComponent.h"
#include "ui/anim/SlideToPointUIPanelComponent.h"
#include "ui/anim/TextCounterAnim.h"
#include "ui/anim/UIAnimBase.h"
#include "ui/anim/UIAnimCanvasGroupAlpha.h"
#include "ui/anim/UIAnimGameObjectActiveStatus.h"
#include "ui/anim/UIAnimScale.h"
#include "ui/anim/UIAnimScaleVector.h"
#include "ui/anim/UIFailButtonAnim.h"
#include "ui/anim/UIMoveAnimDoTween.h"

namespace Framework::UI {

namespace {

// Upper limit of the time fields below, in seconds: one hour.
constexpr double MAX_SECONDS = 3600;

void RegisterAppearAnims(engine::ComponentRegistry& r) {
    // UIAnimBase is abstract; its entry holds the shared fields and Launch for the entries that
    // name it as Base. OnEnable schedules "Launch" by this string, so the two must stay the same.
    r.Register<UIAnimBase>("UIAnimBase")
        .Field("delayToStartAnim", &UIAnimBase::delayToStartAnim, 0, MAX_SECONDS)
        .Field("animTime", &UIAnimBase::animTime, 0, MAX_SECONDS)
        .Method("Launch", &UIAnimBase::Launch);
    // Alpha goes from 0, fully transparent, to 1, fully opaque, hence the limits.
    r.Register<UIAnimCanvasGroupAlpha>("UIAnimCanvasGroupAlpha")
        .Base<UIAnimBase>()
        .Field("enableAlpha", &UIAnimCanvasGroupAlpha::enableAlpha, 0, 1)
        .Field("startAlpha", &UIAnimCanvasGroupAlpha::startAlpha, 0, 1)
        .Field("endAlpha", &UIAnimCanvasGroupAlpha::endAlpha, 0, 1);
    // The scales and the overshoot carry no limits, while the ease must stay within the enum, up
    // to EASE_LAST.
    r.Register<UIAnimScale>("UIAnimScale")
        .Base<UIAnimBase>()
        .Field("enableScale", &UIAnimScale::enableScale)
        .Field("startScale", &UIAnimScale::startScale)
        .Field("endScale", &UIAnimScale::endScale)
        .Field("animEndEase", &UIAnimScale::animEndEase, 0, engine::EASE_LAST)
        .Field("easeOvershoot", &UIAnimScale::easeOvershoot);
    // The names match those of UIAnimScale, but the three scales are vectors here.
    r.Register<UIAnimScaleVector>("UIAnimScaleVector")
        .Base<UIAnimBase>()
        .Field("enableScale", &UIAnimScaleVector::enableScale)
        .Field("startScale", &UIAnimScaleVector::startScale)
        .Field("endScale", &UIAnimScaleVector::endScale)
        .Field("animEndEase", &UIAnimScaleVector::animEndEase, 0, engine::EASE_LAST)
        .Field("easeOvershoot", &UIAnimScaleVector::easeOvershoot);
    // The inherited delayToStartAnim still decides when the end state appears. defScale is not
    // listed because Awake takes it from the transform.
    r.Register<UIAnimGameObjectActiveStatus>("UIAnimGameObjectActiveStatus")
        .Base<UIAnimBase>()
        .Field("enableActiveStatus", &UIAnimGameObjectActiveStatus::enableActiveStatus)
        .Field("endActiveStatus", &UIAnimGameObjectActiveStatus::endActiveStatus);
}

void RegisterPanelAnims(engine::ComponentRegistry& r) {
    // isOpened is settable, so a panel can begin open: Start ends in FastClose, which places it by
    // this flag. The speeds are limited as times because MovePanel passes them on as the tween's
    // length: 0.3 is a slide of 0.3 seconds, and a larger value is slower.
    r.Register<SlideOutUIPanelComponent>("SlideOutUIPanelComponent")
        .Field("horizontalSide", &SlideOutUIPanelComponent::horizontalSide)
        .Field("verticalSide", &SlideOutUIPanelComponent::verticalSide)
        .Field("openSpeed", &SlideOutUIPanelComponent::openSpeed, 0, MAX_SECONDS)
        .Field("closeSpeed", &SlideOutUIPanelComponent::closeSpeed, 0, MAX_SECONDS)
        .Field("openEase", &SlideOutUIPanelComponent::openEase, 0, engine::EASE_LAST)
        .Field("closeEase", &SlideOutUIPanelComponent::closeEase, 0, engine::EASE_LAST)
        .Field("isOpened", &SlideOutUIPanelComponent::isOpened)
        .Method("OpenPanel", &SlideOutUIPanelComponent::OpenPanel)
        .Method("ClosePanel", &SlideOutUIPanelComponent::ClosePanel)
        .Method("SwitchState", &SlideOutUIPanelComponent::SwitchState)
        .Method("FastClose", &SlideOutUIPanelComponent::FastClose);
    // isOpened is not listed here, because Start sets it to false whatever it was.
    r.Register<SlideToPointUIPanelComponent>("SlideToPointUIPanelComponent")
        .Field("openSpeed", &SlideToPointUIPanelComponent::openSpeed, 0, MAX_SECONDS)
        .Field("closeSpeed", &SlideToPointUIPanelComponent::closeSpeed, 0, MAX_SECONDS)
        .Field("openEase", &SlideToPointUIPanelComponent::openEase, 0, engine::EASE_LAST)
        .Field("closeEase", &SlideToPointUIPanelComponent::closeEase, 0, engine::EASE_LAST)
        .Field("targetPoint", &SlideToPointUIPanelComponent::targetPoint)
        .Method("OpenPanel", &SlideToPointUIPanelComponent::OpenPanel)
        .Method("ClosePanel", &SlideToPointUIPanelComponent::ClosePanel)
        .Method("SwitchState", &SlideToPointUIPanelComponent::SwitchState);
}

void RegisterEffects(engine::ComponentRegistry& r) {
    // Only the final scale can be set; the length of the spring is fixed in OnEnable.
    r.Register<UIFailButtonAnim>("UIFailButtonAnim").Field("endFloatScale", &UIFailButtonAnim::endFloatScale);
    // OnEnable schedules "PlayAnim" by this string, so the two must stay the same.
    r.Register<UIMoveAnimDoTween>("UIMoveAnimDoTween")
        .Field("animTime", &UIMoveAnimDoTween::animTime, 0, MAX_SECONDS)
        .Field("playDelay", &UIMoveAnimDoTween::playDelay, 0, MAX_SECONDS)
        .Field("animEaseEffect", &UIMoveAnimDoTween::animEaseEffect, 0, engine::EASE_LAST)
        .Field("startPoint", &UIMoveAnimDoTween::startPoint)
        .Field("endPoint", &UIMoveAnimDoTween::endPoint)
        .Method("PlayAnim", &UIMoveAnimDoTween::PlayAnim);
    // The lower limit is above 0, which keeps the endless loop from having passes of zero length.
    r.Register<ScalePulsationDotTween>("ScalePulsationDotTween")
        .Field("endValue", &ScalePulsationDotTween::endValue)
        .Field("duration", &ScalePulsationDotTween::duration, 1e-3, MAX_SECONDS);
    // The sound and vibration services are not listed, as DeclareInjections asks for them.
    r.Register<ButtonClickEffect>("ButtonClickEffect")
        .Field("upScale", &ButtonClickEffect::upScale)
        .Field("downScale", &ButtonClickEffect::downScale)
        .Field("downScaleTime", &ButtonClickEffect::downScaleTime, 0, MAX_SECONDS)
        .Field("upScaleTime", &ButtonClickEffect::upScaleTime, 0, MAX_SECONDS)
        .Field("soundClip", &ButtonClickEffect::soundClip);
    // Zero is a valid setting for both and turns that part of the pacing off. With stepTime 0.25,
    // countTime 2 and a target of 100, StepSize plans 8 steps and adds 13 each time, 12.5 rounded
    // up.
    r.Register<TextCounterAnim>("TextCounterAnim")
        .Field("stepTime", &TextCounterAnim::stepTime, 0, MAX_SECONDS)
        .Field("countTime", &TextCounterAnim::countTime, 0, MAX_SECONDS);
    // Abstract and without settable fields; the next entry names it as Base.
    r.Register<CountdownEffect>("CountdownEffect");
    // CountDownEnd is inherited, and naming it here lets a caller end the countdown early, which
    // hides the label through ResetEffect.
    r.Register<SecondsCountdownEffect>("SecondsCountdownEffect")
        .Base<CountdownEffect>()
        .Field("label", &SecondsCountdownEffect::label)
        .Field("popScale", &SecondsCountdownEffect::popScale, 0, 100)
        .Field("popTime", &SecondsCountdownEffect::popTime, 0, MAX_SECONDS)
        .Method("CountDownEnd", &SecondsCountdownEffect::CountDownEnd);
}

}  // namespace

// Each Base named above is registered earlier in the same helper, so the three helpers do not
// depend on their order.
void RegisterUiAnimComponents() {
    auto& r = engine::ComponentRegistry::Get();
    RegisterAppearAnims(r);
    RegisterPanelAnims(r);
    RegisterEffects(r);
}

}  // namespace Framework::UI
