/*
 * Owns the tweens, gives new ones their defaults and advances them once per UpdateTweens call.
 * Killing and completing only mark a tween finished; Sweep then erases the marked ones. While an
 * update pass runs, Sweep does nothing, so the list can grow but not shrink under the loop. Get
 * finds the registered system or creates one on a holder object.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {

// Keeps a tween system made on demand alive exactly as long as its engine.
class TweenSystemHolder : public Component {
public:
    // Remembers the engine that was current at creation, so the destructor unregisters from that
    // same one even if another is current by then.
    TweenSystemHolder() : engine(&Engine::Current()) { engine->AddSystem(&system); }
    ~TweenSystemHolder() override { engine->RemoveSystem(&system); }
    TweenSystem system;

private:
    Engine* engine;
};

}  // namespace

TweenSystem::TweenSystem() {
    tweens.reserve(RESERVED_TWEENS);
    // Blocks for the first RESERVED_TWEENS tweens are set aside now, so making those needs no new
    // chunk.
    TweenBlocks::Reserve(RESERVED_TWEENS);
}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Get() {
    if (TweenSystem* found = FindSystem<TweenSystem>()) return *found;
    GameObject* holder = GameObject::Create("[Tweens]");
    // The holder has to outlive scene changes, because destroying it would destroy the system and
    // its tweens.
    SceneManager::DontDestroyOnLoad(holder);
    return holder->AddComponent<TweenSystemHolder>()->system;
}

// Overwrites the ease, loop type and time-scale choice with the defaults, so a tween's own
// settings must be made after this call. The returned reference survives growth of the list, which
// moves only the pointers.
Tween& TweenSystem::Add(std::unique_ptr<Tween> tween) {
    Tween& t = *tween;
    t.system = this;
    t.createdFrame = Time::FrameCount();
    t.ease = settings.defaultEase;
    t.easeParam = settings.defaultEaseOvershoot;
    t.loopType = settings.defaultLoopType;
    t.ignoreTimeScale = settings.defaultIgnoreTimeScale;
    tweens.push_back(std::move(tween));
    return t;
}

void TweenSystem::UpdateTweens() {
    // Makes a Kill from inside a callback skip its sweep; erasing here would shift the indices and
    // destroy the tween being advanced.
    updating = true;
    uint64_t frame = Time::FrameCount();
    // By index: callbacks may add tweens, which start in this same pass.
    for (size_t i = 0; i < tweens.size(); ++i) {
        Tween& t = *tweens[i];
        if (t.finished) continue;
        // A tween made during this frame starts now and moves from the next frame on.
        float dt = t.createdFrame == frame ? 0.f : (t.ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
        // A step of 0 still matters: a tween without delay reads its start value now, and a
        // zero-length one that does not loop forever completes at once.
        t.Advance(dt);
    }
    updating = false;
    Sweep();
}

void TweenSystem::Sweep() {
    if (updating) return;
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [](const auto& t) { return t->finished; }),
                 tweens.end());
}

int TweenSystem::Kill(const void* killKey, bool complete) {
    // Tweens without a target have a null key, so a null argument would otherwise end all of them.
    if (!killKey) return 0;
    int count = 0;
    size_t n = tweens.size();  // tweens added by completion callbacks are not ours to kill
    for (size_t i = 0; i < n; ++i) {
        Tween& t = *tweens[i];
        if (t.finished || t.killKey != killKey) continue;
        t.Kill(complete);
        ++count;
    }
    Sweep();
    return count;
}

int TweenSystem::KillAll(bool complete) {
    int count = 0;
    size_t n = tweens.size();
    for (size_t i = 0; i < n; ++i) {
        if (tweens[i]->finished) continue;
        tweens[i]->Kill(complete);
        ++count;
    }
    Sweep();
    return count;
}

// Leaves out tweens whose target is already destroyed but which no update has marked finished yet;
// ActiveCount still includes those.
int TweenSystem::CountFor(const void* killKey) const {
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [killKey](const auto& t) {
        return !t->finished && t->killKey == killKey && t->TargetAlive();
    }));
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return !t->finished; }));
}

// Compares addresses only and never reads through the argument.
bool TweenSystem::IsActive(const Tween* tween) const {
    return std::any_of(tweens.begin(), tweens.end(),
                       [tween](const auto& t) { return t.get() == tween && !t->finished; });
}

bool TweenSystem::Init(const TweenSettings& s) {
    // Only the first call takes effect; SetDefaultEase still works before and after it.
    if (initialised) return false;
    initialised = true;
    settings = s;
    return true;
}

void TweenSystem::SetDefaultEase(Ease ease, float overshoot) {
    // Storing Unset would leave Tween::SetEase nothing to resolve Unset to, and such tweens would
    // run linearly.
    settings.defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease;
    settings.defaultEaseOvershoot = overshoot;
}

}  // namespace engine
