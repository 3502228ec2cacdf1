/*
 * Runs two kinds of deferred work for components: named calls that fall due at a game time, and
 * coroutines resumed when their wait is over. Entries hold the component's pointer with its
 * instance id, and Alive checks the pair before a waiting entry runs. Stopping a routine only
 * marks it; CleanupRoutines destroys its frame later, since the routine may be the very code that
 * is running.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    // A coroutine handle does not free its frame by itself, so clearing the vector alone would
    // leak it.
    for (auto& r : routines)
        if (r.handle) r.handle.destroy();
    routines.clear();
    invokes.clear();
}

// Compares addresses without reading through c, which may be freed. A new object at the same
// address has another id and fails the test.
bool Scheduler::Alive(const Component* c, int32_t id) const { return engine.FindObject(id) == c; }

void Scheduler::Forget(Component* c) {
    // Most components never schedule anything: ending them costs nothing here.
    if (!c->scheduled) return;
    StopRoutinesOf(c);
    CancelInvokes(c, nullptr);
}

// ---------------------------------------------------------------- timed calls

void Scheduler::AddInvoke(Component* c, const std::string& name, float delay, float repeat) {
    const TypeInfo* t = c->GetTypeInfo();
    // Checked at the request, so a wrong name is reported there and not when the call falls due.
    if (!t || !t->FindMethod(name)) {
        Log::Error("Invoke: \"" + name + "\" is not a registered operation of " +
                   (t ? t->name : std::string("an unregistered component")));
        return;
    }
    // Forget skips components without this flag, so it must be set wherever an entry is added.
    c->scheduled = true;
    // A negative delay counts as 0. At game time 10, delay 2 and repeat 3 give calls due at 12, 15
    // and 18.
    invokes.push_back({c, c->GetInstanceID(), name, time.gameTime + std::max(0.f, delay), repeat, ++invokeOrder});
}

void Scheduler::CancelInvokes(Component* c, const std::string* name) {
    std::erase_if(invokes, [&](const InvokeEntry& e) { return e.component == c && (!name || e.name == *name); });
}

bool Scheduler::HasInvoke(const Component* c, const std::string* name) const {
    return std::any_of(invokes.begin(), invokes.end(),
                       [&](const InvokeEntry& e) { return e.component == c && (!name || e.name == *name); });
}

void Scheduler::RunInvokes() {
    // Searches afresh on each pass, because a called method may add or cancel entries. The limit
    // ends the loop even if a method keeps asking for itself with no delay.
    for (int guard = 0; guard < 100000; ++guard) {
        // The earliest due call, ties by the order they were asked for.
        auto it = invokes.end();
        for (auto i = invokes.begin(); i != invokes.end(); ++i)
            if (i->due <= time.gameTime && (it == invokes.end() || i->due < it->due || (i->due == it->due && i->order < it->order)))
                it = i;
        if (it == invokes.end()) return;
        // Copied, since the erase below or the called method can invalidate the iterator.
        InvokeEntry entry = *it;
        if (entry.repeat > 0) {
            // Updated before the call, so the method can cancel its own repeat. Counting from the
            // old due time makes up missed calls: due 10, repeat 1, at time 12 runs three times
            // and leaves 13.
            it->due += entry.repeat;
            it->order = ++invokeOrder;
        } else {
            invokes.erase(it);
        }
        if (!Alive(entry.component, entry.componentId)) {
            CancelInvokes(entry.component, nullptr);
            continue;
        }
        if (auto* m = entry.component->GetTypeInfo()->FindMethod(entry.name)) (*m)(*entry.component);
    }
}

// ---------------------------------------------------------------- routines

Scheduler::RoutineEntry* Scheduler::FindRoutine(uint64_t id) {
    for (auto& r : routines)
        if (r.id == id) return &r;
    return nullptr;
}

Coroutine Scheduler::StartRoutine(Component* owner, Routine routine) {
    // From here the frame must be either stored in the list or destroyed on the way out.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner || !owner->gameObject()->ActiveInHierarchy()) {
        Log::Warning("routine not started: its object is inactive");
        h.destroy();
        return {};
    }
    h.promise().owner = owner;
    uint64_t id = ++nextRoutineId;
    owner->scheduled = true;
    // Listed before the first resume, so the body can already be stopped by id or owner while it
    // runs up to its first wait.
    routines.push_back({id, owner, owner->GetInstanceID(), h});
    Resume(id, h);
    return {id};
}

void Scheduler::Resume(uint64_t id, Routine::Handle h) {
    if (RoutineEntry* e = FindRoutine(id)) e->running = true;
    h.promise().wait = WaitKind::None;
    h.resume();
    // Looked up again, because the body may have started routines and so reallocated the vector.
    if (RoutineEntry* e = FindRoutine(id)) {
        e->running = false;
        // A finished coroutine must not be resumed; the mark also releases routines waiting for
        // it.
        if (h.done()) e->stopped = true;
    }
}

void Scheduler::StopRoutine(uint64_t id) {
    if (RoutineEntry* e = FindRoutine(id)) e->stopped = true;
}

void Scheduler::StopRoutinesOf(const Component* owner) {
    for (auto& r : routines)
        if (r.owner == owner) r.stopped = true;
}

bool Scheduler::RoutineRunning(uint64_t id) const {
    for (auto& r : routines)
        if (r.id == id) return !r.stopped;
    // An id already cleaned up counts as finished, so its waiters go on.
    return false;
}

void Scheduler::ResumeRoutines(bool endOfFrame) {
    // Routines started during this pass have already run their first stretch and are left for the
    // next pass.
    size_t count = routines.size();
    for (size_t i = 0; i < count && i < routines.size(); ++i) {
        RoutineEntry& r = routines[i];
        if (r.stopped || r.running) continue;
        if (!Alive(r.owner, r.ownerId)) {
            r.stopped = true;
            continue;
        }
        auto& p = r.handle.promise();
        bool ready = false;
        switch (p.wait) {
            case WaitKind::None: ready = !endOfFrame; break;
            // With p.frame 7, ready from frame 8 on.
            case WaitKind::Frame: ready = !endOfFrame && time.frameCount > p.frame; break;
            case WaitKind::Seconds: ready = !endOfFrame && time.gameTime >= p.until; break;
            case WaitKind::RealSeconds: ready = !endOfFrame && time.realTime >= p.until - 1e-9; break;
            case WaitKind::EndOfFrame: ready = endOfFrame; break;
            case WaitKind::Until: ready = !endOfFrame && (!p.condition || p.condition()); break;
            case WaitKind::Routine: ready = !endOfFrame && !RoutineRunning(p.awaited); break;
        }
        // The reference r may dangle after this call, so nothing below may use it.
        if (ready) Resume(r.id, r.handle);
    }
}

void Scheduler::CleanupRoutines() {
    std::erase_if(routines, [](RoutineEntry& r) {
        // A routine that stopped itself is kept while it runs: destroying a coroutine that is not
        // suspended is undefined behaviour.
        if (!r.stopped || r.running) return false;
        if (r.handle) r.handle.destroy();
        return true;
    });
}

}  // namespace engine
