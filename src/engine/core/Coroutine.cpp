/*
 * Supplies the memory, ownership and waiting rules of routines. Each co_await passes through an
 * await_transform overload, which notes in the promise what the routine waits for and returns an
 * awaiter that either suspends or, when there is nothing to wait for, lets it run on. Frames are
 * recycled through per-thread lists, so those lists need no lock.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Routine frames by size class; a kept block holds the next one. Under the address sanitizer frames
// come straight from the heap, so it still sees a frame used after its routine ended.
constexpr std::size_t FRAME_GRAIN = 64;
constexpr std::size_t FRAME_CLASSES = 32;
struct KeptFrame {
    KeptFrame* next;
};
thread_local KeptFrame* keptFrames[FRAME_CLASSES] = {};
#if defined(__SANITIZE_ADDRESS__)
constexpr bool KEEP_FRAMES = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool KEEP_FRAMES = false;
#else
constexpr bool KEEP_FRAMES = true;
#endif
#else
constexpr bool KEEP_FRAMES = true;
#endif
// Rounds up to whole grains: 200 bytes give class 4, a 256-byte block. Classes up to 31, or 1984
// bytes, are kept; larger frames use the heap.
std::size_t FrameClass(std::size_t size) { return (size + FRAME_GRAIN - 1) / FRAME_GRAIN; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = FrameClass(size);
    if (!KEEP_FRAMES || c >= FRAME_CLASSES) return ::operator new(size);
    if (KeptFrame* kept = keptFrames[c]) {
        keptFrames[c] = kept->next;
        return kept;
    }
    // Allocates the full class size, not just the requested size, because a later, larger frame of
    // the same class may reuse the block.
    return ::operator new(c * FRAME_GRAIN);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    std::size_t c = FrameClass(size);
    if (!KEEP_FRAMES || c >= FRAME_CLASSES) {
        ::operator delete(frame);
        return;
    }
    // The frame is dead by now, so its first bytes can hold the link.
    auto* kept = static_cast<KeptFrame*>(frame);
    kept->next = keptFrames[c];
    keptFrames[c] = kept;
}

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

// Rethrows to learn the exception's type. Returning normally ends the routine at its final suspend
// point, so the error doesn't reach whoever resumed it.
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
    // A condition that already holds costs no suspension. An empty one isn't called, which would
    // throw, but is stored and waited on.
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

// Needs owner set, since the sub-routine starts under the same component. If it has already
// finished when StartRoutine returns, the caller continues without suspending.
Awaiter Routine::promise_type::await_transform(Routine sub) {
    auto* c = static_cast<Component*>(owner);
    Coroutine started = c->OwnerEngine().GetScheduler().StartRoutine(c, std::move(sub));
    return await_transform(started);
}

}  // namespace engine
