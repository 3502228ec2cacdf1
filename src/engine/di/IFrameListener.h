#pragma once

namespace engine::di {

// Implemented by objects the container creates; the event-caller extension calls it once per rendered frame.
class IFrameListener {
public:
    virtual ~IFrameListener() = default;
    virtual void FrameTick() = 0;
};

}  // namespace engine::di
