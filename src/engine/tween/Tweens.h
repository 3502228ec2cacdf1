#pragma once
// The tween package's entry points. Every tween counts scaled game time unless SetUpdate(true),
// starts at the tweens step of the frame it was made in (taking its start value there) and moves
// from the next frame on, so a 0.5 s tween at 60 frames per second reaches its end value 30 frames
// after the frame that made it. A zero-length tween reaches its end value in the frame it was made.
// A tween whose target was destroyed ends quietly, without its completion callback.
#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSettings.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/UiTweens.h"
#include "engine/tween/ValueTween.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

// UI tweens (Fade, Color, AnchorPos) come from UiTweens.
class Tweens : public UiTweens {
public:
    // One initialisation with the given (default) settings; later calls do nothing and return false.
    static bool Init(const TweenSettings& settings = {});
    // The ease of tweens made from now on that set none (OutQuad until changed).
    static void SetDefaultEase(Ease ease, float overshoot = DEFAULT_EASE_OVERSHOOT);
    static Ease DefaultEase();

    // World position of a transform.
    static Tween& Move(Transform* target, const glm::vec3& to, float duration);
    static Tween& LocalMove(Transform* target, const glm::vec3& to, float duration);
    // Local scale: uniform, per axis, or one axis.
    static Tween& Scale(Transform* target, float to, float duration);
    static Tween& Scale(Transform* target, const glm::vec3& to, float duration);
    static Tween& ScaleX(Transform* target, float to, float duration);
    static Tween& ScaleY(Transform* target, float to, float duration);
    static Tween& ScaleZ(Transform* target, float to, float duration);

    // Any value through a getter and a setter; no target until SetTarget.
    template <typename V>
    static Tween& To(std::function<V()> getter, std::function<void(const V&)> setter, const V& endValue,
                     float duration) {
        static_assert(std::is_same_v<V, float> || std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> ||
                      std::is_same_v<V, engine::Color>);
        return TweenSystem::Get().Add(
            std::make_unique<ValueTween<V>>(std::move(getter), std::move(setter), endValue, duration));
    }

    // Ends every tween whose target is `target`; with `complete` each first jumps to its end value
    // and runs its completion callback. Returns how many were ended.
    template <typename T>
    static int Kill(const T* target, bool complete = false) {
        TweenSystem* system = FindSystem<TweenSystem>();
        return system ? system->Kill(KeyOf(target), complete) : 0;
    }
    static int KillAll(bool complete = false);
    // Running tweens of a target.
    template <typename T>
    static int TweenCount(const T* target) {
        TweenSystem* system = FindSystem<TweenSystem>();
        return system ? system->CountFor(KeyOf(target)) : 0;
    }
    template <typename T>
    static bool IsTweening(const T* target) {
        return TweenCount(target) > 0;
    }
    // Whether a tween returned earlier is still running.
    static bool IsActive(const Tween* tween);

    // The key tweens are found by: the whole object, also when reached through a base pointer.
    template <typename T>
    static const void* KeyOf(const T* target) {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(target);
        else
            return target;
    }

private:
    static Tween& ForTransform(Transform* target, Tween& tween);
};

}  // namespace engine
