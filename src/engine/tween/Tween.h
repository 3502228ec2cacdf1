#pragma once
// One running tween: a value that moves from where it stands when the tween starts to an end
// value over a duration. Settings chain: Tweens::Move(t, to, 1).SetEase(Ease::OutBack).OnComplete(f).
// The TweenSystem owns every tween; a reference stays valid until the tween completes or is
// killed (Tweens::IsActive tells), so keep it only for the chaining.
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenBlocks.h"

#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

enum class LoopType : int32_t {
    Restart = 0,  // every loop runs from the start value to the end value
    Yoyo = 1,     // loops alternate forward and backward
};

class TweenSystem;

class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    // Tweens live in kept blocks: making one in play takes nothing from the heap.
    static void* operator new(std::size_t size) { return TweenBlocks::Take(size); }
    static void operator delete(void* block) { TweenBlocks::Give(block); }

    // Seconds to wait before the tween starts (and takes its start value).
    Tween& SetDelay(float seconds);
    // Ease::Unset picks the package's default ease.
    Tween& SetEase(Ease ease);
    // With the overshoot of the back eases or the amplitude of the elastic ones.
    Tween& SetEase(Ease ease, float overshootOrAmplitude);
    Tween& SetEase(Ease ease, float amplitude, float period);
    // Number of loops (1 = play once, -1 = forever) and how they follow each other.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Rounds the tweened value to whole units.
    Tween& SetSnapping(bool snap);
    // true: counts real (unscaled) time, so it runs on while the time scale is 0.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& OnComplete(std::function<void()> callback);
    // The object Tweens::Kill finds this tween by; an engine object also ends the tween quietly
    // when it is destroyed.
    template <typename T>
    Tween& SetTarget(const T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            killKey = dynamic_cast<const void*>(target);
            targetRef = WeakRef<Object>(const_cast<Object*>(static_cast<const Object*>(target)));
            hasTargetRef = true;
        } else if constexpr (std::is_polymorphic_v<T>) {
            killKey = dynamic_cast<const void*>(target);
        } else {
            killKey = target;
        }
        return *this;
    }

    // Ends the tween. With `complete` it first jumps to its end value and runs the completion
    // callback (a tween that loops forever never completes: it only stops).
    void Kill(bool complete = false);

    float Duration() const { return duration; }
    float Delay() const { return delay; }
    Ease GetEase() const { return ease; }
    int Loops() const { return loops; }
    LoopType GetLoopType() const { return loopType; }
    bool IsSnapping() const { return snapping; }
    bool IgnoresTimeScale() const { return ignoreTimeScale; }
    // Seconds played since the start (the delay not counted).
    float Elapsed() const { return static_cast<float>(elapsed); }
    bool HasStarted() const { return started; }
    bool IsFinished() const { return finished; }
    const void* KillKey() const { return killKey; }

protected:
    explicit Tween(float duration);
    // The target's current value becomes the start value.
    virtual void Begin() = 0;
    // Sets the target to start + (end - start) * progress.
    virtual void Apply(float progress) = 0;
    bool TargetAlive() const {
        return (!hasOwnerRef || ownerRef.Get()) && (!hasTargetRef || targetRef.Get());
    }

private:
    friend class TweenSystem;
    friend class Tweens;
    friend class UiTweens;
    // The object whose value the tween sets: once it is destroyed the tween ends quietly.
    void BindOwner(Object* owner) {
        ownerRef = WeakRef<Object>(owner);
        hasOwnerRef = true;
    }
    // Moves the tween on by `dt` seconds; returns false once it has finished.
    bool Advance(float dt);
    // Position on the timeline (without the delay) to the eased progress of the target.
    void ApplyAt(double position);
    void Finish(bool runCallback);
    bool StartIfDue(double& dt);

    float duration;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    float easeParam = DEFAULT_EASE_OVERSHOOT;
    float easePeriod = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool snapping = false;
    bool ignoreTimeScale = false;
    std::function<void()> onComplete;

    const void* killKey = nullptr;
    WeakRef<Object> targetRef;
    bool hasTargetRef = false;
    WeakRef<Object> ownerRef;
    bool hasOwnerRef = false;

    double delayElapsed = 0;
    double elapsed = 0;
    bool started = false;
    bool finished = false;
    uint64_t createdFrame = 0;
    TweenSystem* system = nullptr;
};

}  // namespace engine
