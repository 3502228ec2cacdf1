/*
 * Stores handlers in a vector and calls them by index. Removing one only empties its entry;
 * Compact erases emptied entries once no Raise is running, so indices hold while handlers run. The
 * depth counter tracks nested raises, and dead records that emptied entries are waiting.
 */
#pragma once
// Multicast callback list. Handlers run in subscription order; removal during a raise is safe,
// handlers added during a raise run from the next raise on.
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using NotificationHandle = uint64_t;

template <typename... Args>
class Notification {
public:
    using Handler = std::function<void(Args...)>;

    // Handles start at 1, so 0 never names a handler.
    NotificationHandle Add(Handler handler) {
        entries.push_back({++lastHandle, std::make_shared<Handler>(std::move(handler)), nullptr, {}});
        return lastHandle;
    }

    // Subscribes a member function; remove it later with Remove(object, method).
    template <typename T>
    NotificationHandle Add(T* object, void (T::*method)(Args...)) {
        NotificationHandle h = Add([object, method](Args... args) { (object->*method)(args...); });
        entries.back().owner = object;
        // A member pointer has no portable integer form, so its bytes serve as the key. Its size
        // depends on the platform; the zeroed rest of the 16 bytes keeps comparisons exact.
        std::memcpy(entries.back().method, &method, std::min(sizeof(method), sizeof(MethodKey)));
        return h;
    }

    void Remove(NotificationHandle handle) {
        // Must return straight after Kill, because Compact may erase from the vector being walked.
        for (auto& e : entries)
            if (e.handle == handle && e.handler) return Kill(e);
    }

    // Removes the first match only: a method added twice needs two calls.
    template <typename T>
    void Remove(T* object, void (T::*method)(Args...)) {
        MethodKey key{};
        std::memcpy(key, &method, std::min(sizeof(method), sizeof(MethodKey)));
        for (auto& e : entries)
            if (e.handler && e.owner == object && std::memcmp(e.method, key, sizeof(MethodKey)) == 0) return Kill(e);
    }

    void Raise(Args... args) {
        size_t count = entries.size();
        ++depth;
        for (size_t i = 0; i < count && i < entries.size(); ++i) {
            // Hold a reference: the handler may remove itself while it runs.
            std::shared_ptr<Handler> h = entries[i].handler;
            // Passed as lvalues, not moved, so each handler sees the same values.
            if (h) (*h)(args...);
        }
        // A nested raise ends with depth still above 0 and leaves compacting to the outermost one.
        if (--depth == 0 && dead) Compact();
    }

    void Clear() {
        // During a raise this also silences the handlers that have not run yet.
        for (auto& e : entries) e.handler.reset();
        dead = true;
        if (depth == 0) Compact();
    }

    size_t Count() const {
        size_t n = 0;
        for (auto& e : entries) n += e.handler ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    using MethodKey = char[16];
    struct Entry {
        NotificationHandle handle;
        std::shared_ptr<Handler> handler;
        const void* owner;
        MethodKey method;
    };

    void Kill(Entry& e) {
        e.handler.reset();
        dead = true;
        if (depth == 0) Compact();
    }
    void Compact() {
        std::erase_if(entries, [](const Entry& e) { return !e.handler; });
        dead = false;
    }

    std::vector<Entry> entries;
    NotificationHandle lastHandle = 0;
    int depth = 0;
    bool dead = false;
};

}  // namespace engine
