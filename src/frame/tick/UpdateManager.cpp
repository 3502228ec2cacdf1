#include "frame/tick/UpdateManager.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace Framework::Managers {

// The list is re-read at every step: listeners may add or remove listeners while they are called.
void UpdateManager::Tick() {
    for (size_t i = 0; i < ticks.size(); ++i) ticks[i]->Tick();
}

void UpdateManager::TickFixed() {
    for (size_t i = 0; i < ticksFixes.size(); ++i) ticksFixes[i]->TickFixed();
}

void UpdateManager::TickLate() {
    for (size_t i = 0; i < ticksLate.size(); ++i) ticksLate[i]->TickLate();
}

void UpdateManager::TickSec() {
    for (size_t i = 0; i < tickSecs.size(); ++i) tickSecs[i]->TickSec();
}

void UpdateManager::Start() {
    sceneChangedHandle = engine::SceneManager::ActiveSceneChanged().Add(this, &UpdateManager::ActiveSceneChanged);
}

void UpdateManager::ActiveSceneChanged(engine::Scene*, engine::Scene*) {
    OnSceneChanged = true;
    Unsubscribe();
}

void UpdateManager::Unsubscribe() {
    if (sceneChangedHandle == 0) return;
    engine::SceneManager::ActiveSceneChanged().Remove(sceneChangedHandle);
    sceneChangedHandle = 0;
}

void UpdateManager::Update() {
    if (OnSceneChanged) return;
    // The frame that resets the countdown does not count down.
    if (sec > 0) {
        sec -= engine::Time::DeltaTime();
    } else {
        sec = SECOND;
        TickSec();
    }
    Tick();
}

void UpdateManager::FixedUpdate() {
    if (OnSceneChanged) return;
    TickFixed();
}

void UpdateManager::LateUpdate() {
    if (OnSceneChanged) return;
    TickLate();
}

void UpdateManager::OnDestroy() {
    // Also leaves the engine's notification if the scene never changed: it must not call a freed object.
    Unsubscribe();
    ticks.clear();
    ticksFixes.clear();
    ticksLate.clear();
    tickSecs.clear();
}

}  // namespace Framework::Managers
