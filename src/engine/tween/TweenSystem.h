#pragma once
// Owns and drives the tweens of one engine (the tweens step of the frame). The application adds
// one; when tweens are made in an engine that has none, Tweens creates one that lives with the
// engine (on a hidden object of the persistent scene).
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSettings.h"

#include <memory>
#include <vector>

namespace engine {

class TweenSystem : public IEngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Tweens; }
    TweenSystem();
    ~TweenSystem() override;

    // The current engine's tween system, created when there is none.
    static TweenSystem& Get();

    void UpdateTweens() override;

    // Takes a new tween, gives it the default settings and returns it for chaining.
    Tween& Add(std::unique_ptr<Tween> tween);
    // Ends the running tweens found by `killKey`; returns how many.
    int Kill(const void* killKey, bool complete);
    int KillAll(bool complete);
    int CountFor(const void* killKey) const;
    // Tweens that have not finished yet.
    int ActiveCount() const;
    bool IsActive(const Tween* tween) const;

    // The first call applies `settings` and returns true; later calls change nothing.
    bool Init(const TweenSettings& settings);
    bool IsInitialised() const { return initialised; }
    Ease DefaultEase() const { return settings.defaultEase; }
    void SetDefaultEase(Ease ease, float overshoot = DEFAULT_EASE_OVERSHOOT);
    const TweenSettings& Settings() const { return settings; }

    // Tweens a system holds room for from its start; more grow the lists once.
    static constexpr size_t RESERVED_TWEENS = 128;

private:
    void Sweep();

    std::vector<std::unique_ptr<Tween>> tweens;
    TweenSettings settings;
    bool initialised = false;
    bool updating = false;
};

}  // namespace engine
