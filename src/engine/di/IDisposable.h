#pragma once

namespace engine::di {

// Implemented by objects the container creates; the event-caller extension calls it when the container that created the object is disposed.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace engine::di
