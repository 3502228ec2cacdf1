#pragma once
// The engine's timed calls and routines. Timed calls count scaled time, survive disabling and
// deactivation, and die with their component; routines stop when their owner is deactivated or
// destroyed. The engine drives it at fixed points of the frame.
#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Component;
class Engine;

class Scheduler {
public:
    // Room for the timed calls of a busy level, so one more (a prop's debris starting its clear)
    // does not grow the list inside a frame.
    static constexpr size_t RESERVED_INVOKES = 256;
    Scheduler(Engine& engine, TimeState& time) : engine(engine), time(time) { invokes.reserve(RESERVED_INVOKES); }
    ~Scheduler();
    // Ends every routine (their frames are freed) and drops every timed call.
    void Clear();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Timed calls of a registered operation of `c`; `repeat` <= 0 runs once.
    void AddInvoke(Component* c, const std::string& name, float delay, float repeat);
    // All of `c`'s calls, or only those of `name`.
    void CancelInvokes(Component* c, const std::string* name);
    bool HasInvoke(const Component* c, const std::string* name) const;

    Coroutine StartRoutine(Component* owner, Routine routine);
    void StopRoutine(uint64_t id);
    void StopRoutinesOf(const Component* owner);
    bool RoutineRunning(uint64_t id) const;
    bool HasRoutines() const { return !routines.empty(); }

    // A component is going away: its calls and routines end with it.
    void Forget(Component* c);

    // Frame steps: routines after a frame or a wait (or at its end), timed calls that are due,
    // and freeing finished routines.
    void ResumeRoutines(bool endOfFrame);
    void RunInvokes();
    void CleanupRoutines();

private:
    struct InvokeEntry {
        Component* component;
        int32_t componentId;
        std::string name;
        double due;
        float repeat;
        uint64_t order;
    };
    struct RoutineEntry {
        uint64_t id;
        Component* owner;
        int32_t ownerId;
        Routine::Handle handle;
        bool running = false;
        bool stopped = false;
    };

    void Resume(uint64_t id, Routine::Handle handle);
    RoutineEntry* FindRoutine(uint64_t id);
    bool Alive(const Component* c, int32_t id) const;

    Engine& engine;
    TimeState& time;
    std::vector<InvokeEntry> invokes;
    uint64_t invokeOrder = 0;
    std::vector<RoutineEntry> routines;
    uint64_t nextRoutineId = 0;
};

}  // namespace engine
