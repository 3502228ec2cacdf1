/*
 * Builds transform tweens from getter and setter lambdas and forwards the remaining entry points
 * to the engine's TweenSystem. The transform calls make a tween through To, which adds it to the
 * system, and then pass it to ForTransform to be tied to its scene object. Calls that make tweens
 * or change settings use TweenSystem::Get, which creates a missing system; those that ask or end
 * use FindSystem and settle for a default answer.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool Tweens::Init(const TweenSettings& settings) { return TweenSystem::Get().Init(settings); }

void Tweens::SetDefaultEase(Ease ease, float overshoot) { TweenSystem::Get().SetDefaultEase(ease, overshoot); }

Ease Tweens::DefaultEase() {
    TweenSystem* system = FindSystem<TweenSystem>();
    return system ? system->DefaultEase() : TweenSettings{}.defaultEase;
}

// The tween is already in the system here, so a null target cannot be refused; it gets a null
// owner instead. The lambdas hold the raw transform pointer, so the owner must be bound before the
// tween first runs.
Tween& Tweens::ForTransform(Transform* target, Tween& tween) {
    // A transform lives and dies with its scene object.
    GameObject* owner = target ? target->gameObject() : nullptr;
    if (!owner) Log::Warning("tween of a missing transform ignored");
    tween.BindOwner(owner);
    tween.SetTarget(static_cast<const Transform*>(target));
    return tween;
}

Tween& Tweens::Move(Transform* t, const glm::vec3& to, float duration) {
    return ForTransform(t, To<glm::vec3>([t] { return t->Position(); },
                                         [t](const glm::vec3& v) { t->SetPosition(v); }, to, duration));
}

Tween& Tweens::LocalMove(Transform* t, const glm::vec3& to, float duration) {
    return ForTransform(t, To<glm::vec3>([t] { return t->LocalPosition(); },
                                         [t](const glm::vec3& v) { t->SetLocalPosition(v); }, to, duration));
}

Tween& Tweens::Scale(Transform* t, float to, float duration) { return Scale(t, glm::vec3(to), duration); }

Tween& Tweens::Scale(Transform* t, const glm::vec3& to, float duration) {
    return ForTransform(t, To<glm::vec3>([t] { return t->LocalScale(); },
                                         [t](const glm::vec3& v) { t->SetLocalScale(v); }, to, duration));
}

namespace {
// One axis of the local scale; the other two stay as they are at every step.
template <int AXIS>
Tween& ScaleAxis(Transform* t, float to, float duration) {
    return Tweens::To<float>([t] { return t->LocalScale()[AXIS]; },
                             [t](const float& v) {
                                 // Read afresh at each step, so ScaleX and ScaleY tweens can run
                                 // on one transform together without overwriting each other's
                                 // axis.
                                 glm::vec3 s = t->LocalScale();
                                 s[AXIS] = v;
                                 t->SetLocalScale(s);
                             },
                             to, duration);
}
}  // namespace

// ForTransform is private to Tweens, so the free function ScaleAxis leaves the binding to its
// callers.
Tween& Tweens::ScaleX(Transform* t, float to, float duration) { return ForTransform(t, ScaleAxis<0>(t, to, duration)); }
Tween& Tweens::ScaleY(Transform* t, float to, float duration) { return ForTransform(t, ScaleAxis<1>(t, to, duration)); }
Tween& Tweens::ScaleZ(Transform* t, float to, float duration) { return ForTransform(t, ScaleAxis<2>(t, to, duration)); }

int Tweens::KillAll(bool complete) {
    TweenSystem* system = FindSystem<TweenSystem>();
    return system ? system->KillAll(complete) : 0;
}

bool Tweens::IsActive(const Tween* tween) {
    TweenSystem* system = FindSystem<TweenSystem>();
    return tween && system && system->IsActive(tween);
}

}  // namespace engine
