#pragma once
// The tick dispatcher: turns the engine's per-frame, physics-step and late-frame calls into calls on
// registered listeners, plus a tick about once per second of scaled time. A pass walks its list by
// index, re-reading the length before every element: a listener added during a pass is called in
// the same pass; removing one during a pass shifts the rest, so the entry after a removed one at
// or before the current index is skipped for that pass. Passes allocate nothing.
// Once the active scene changes, this instance stops for good.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "frame/tick/ITick.h"
#include "frame/tick/ITickFixed.h"
#include "frame/tick/ITickLate.h"
#include "frame/tick/ITickSec.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace engine {
class Scene;
}

namespace Framework::Managers {

class UpdateManager : public engine::Component {
public:
    static constexpr float SECOND = 1.0f;

    // Lists the object once in each list of a tick interface it implements (no duplicate check);
    // an object with none of them is ignored. The dispatcher does not own its listeners: they
    // remove themselves before they go.
    template <typename T>
    void AddTo(T* updateble) {
        static_assert(std::is_polymorphic_v<T>, "a listener implements tick interfaces");
        if (!updateble) return;
        if (auto* t = dynamic_cast<Interfaces::ITick*>(updateble)) ticks.push_back(t);
        if (auto* t = dynamic_cast<Interfaces::ITickFixed*>(updateble)) ticksFixes.push_back(t);
        if (auto* t = dynamic_cast<Interfaces::ITickLate*>(updateble)) ticksLate.push_back(t);
        if (auto* t = dynamic_cast<Interfaces::ITickSec*>(updateble)) tickSecs.push_back(t);
    }

    // Removes the first listing of the object from each list of an interface it implements.
    template <typename T>
    void RemoveFrom(T* updateble) {
        static_assert(std::is_polymorphic_v<T>, "a listener implements tick interfaces");
        if (!updateble) return;
        if (auto* t = dynamic_cast<Interfaces::ITick*>(updateble)) RemoveFirst(ticks, t);
        if (auto* t = dynamic_cast<Interfaces::ITickFixed*>(updateble)) RemoveFirst(ticksFixes, t);
        if (auto* t = dynamic_cast<Interfaces::ITickLate*>(updateble)) RemoveFirst(ticksLate, t);
        if (auto* t = dynamic_cast<Interfaces::ITickSec*>(updateble)) RemoveFirst(tickSecs, t);
    }

    // One pass over each list.
    void Tick();
    void TickFixed();
    void TickLate();
    void TickSec();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool IsStopped() const { return OnSceneChanged; }
    float SecondsToNextTickSec() const { return sec; }
    size_t TickCount() const { return ticks.size(); }
    size_t TickFixedCount() const { return ticksFixes.size(); }
    size_t TickLateCount() const { return ticksLate.size(); }
    size_t TickSecCount() const { return tickSecs.size(); }

private:
    template <typename I>
    static void RemoveFirst(std::vector<I*>& list, I* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }
    void ActiveSceneChanged(engine::Scene* previous, engine::Scene* next);
    void Unsubscribe();

    std::vector<Interfaces::ITick*> ticks;
    std::vector<Interfaces::ITickFixed*> ticksFixes;
    std::vector<Interfaces::ITickLate*> ticksLate;
    std::vector<Interfaces::ITickSec*> tickSecs;
    bool OnSceneChanged = false;
    float sec = SECOND;
    engine::NotificationHandle sceneChangedHandle = 0;
};

}  // namespace Framework::Managers
