#pragma once

namespace engine::di {

// Implemented by objects the container creates; the event-caller extension calls it when the application quits.
class IQuitListener {
public:
    virtual ~IQuitListener() = default;
    virtual void Quitting() = 0;
};

}  // namespace engine::di
