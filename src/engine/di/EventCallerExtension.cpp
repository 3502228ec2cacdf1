/*
 * Keeps a list of the objects the container reports as created and passes each notification to
 * those that are alive and have the matching listener pointer set. Notifications run in creation
 * order. Disposing walks the list backwards and then empties it.
 */
#include "engine/di/EventCallerExtension.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine::di {

void EventCallerExtension::InstanceCreated(const TrackedInstance& instance) {
    // Nothing is added once disposal begins, since growth could invalidate the reference Disposing
    // holds into the vector.
    if (!disposing) tracked.push_back(instance);
}

template <typename F>
void EventCallerExtension::ForEachAlive(F&& call) {
    // By index: a call may make the container create (and track) another object.
    for (size_t i = 0; i < tracked.size(); ++i) {
        // Copied because the call may grow the vector and move its elements. An object added
        // meanwhile is reached in the same pass: with three tracked, one created at i = 1 is
        // called at i = 3.
        TrackedInstance t = tracked[i];
        if (t.Alive()) call(t);
    }
}

void EventCallerExtension::Frame() {
    ForEachAlive([](const TrackedInstance& t) {
        if (t.frame) t.frame->FrameTick();
    });
}

void EventCallerExtension::LateFrame() {
    ForEachAlive([](const TrackedInstance& t) {
        if (t.lateFrame) t.lateFrame->LateFrameTick();
    });
}

void EventCallerExtension::PhysicsStep() {
    ForEachAlive([](const TrackedInstance& t) {
        if (t.physicsStep) t.physicsStep->PhysicsStepTick();
    });
}

void EventCallerExtension::Focus(bool focused) {
    ForEachAlive([focused](const TrackedInstance& t) {
        if (t.focus) t.focus->FocusChanged(focused);
    });
}

void EventCallerExtension::Pause(bool paused) {
    ForEachAlive([paused](const TrackedInstance& t) {
        if (t.pause) t.pause->PauseChanged(paused);
    });
}

void EventCallerExtension::Quit() {
    ForEachAlive([](const TrackedInstance& t) {
        if (t.quit) t.quit->Quitting();
    });
}

void EventCallerExtension::Disposing() {
    disposing = true;
    // Newest first, the reverse of creation. A component already gone with its scene is skipped.
    for (size_t i = tracked.size(); i-- > 0;) {
        const TrackedInstance& t = tracked[i];
        if (!t.disposable || !t.Alive()) continue;
        // A std::exception from one object is logged, so the older ones still get their Dispose.
        try {
            t.disposable->Dispose();
        } catch (const std::exception& err) {
            Log::Error(std::string("Dispose failed: ") + err.what());
        }
    }
    tracked.clear();
}

}  // namespace engine::di
