#include "engine/core/Coroutine.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

bool Coroutine::IsRunning() const {
    auto* e = Engine::CurrentOrNull();
    return id != 0 && e && e->GetScheduler().RoutineRunning(id);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error(std::string("routine stopped by an error: ") + ex.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown error");
    }
}

using Awaiter = Routine::WaitAwaiter;

Awaiter Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    frame = Time::FrameCount();
    return {this, false};
}

Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    until = Time::GameTime() + w.seconds;
    return {this, false};
}

Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealSeconds;
    until = Time::RealTime() + w.seconds;
    return {this, false};
}

Awaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = WaitKind::EndOfFrame;
    return {this, false};
}

Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    if (w.condition && w.condition()) return {this, true};
    wait = WaitKind::Until;
    condition = std::move(w.condition);
    return {this, false};
}

Awaiter Routine::promise_type::await_transform(Coroutine other) {
    if (!other.IsRunning()) return {this, true};
    wait = WaitKind::Routine;
    awaited = other.id;
    return {this, false};
}

Awaiter Routine::promise_type::await_transform(Routine sub) {
    auto* c = static_cast<Component*>(owner);
    Coroutine started = c->OwnerEngine().GetScheduler().StartRoutine(c, std::move(sub));
    return await_transform(started);
}

}  // namespace engine
