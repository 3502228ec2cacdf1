#pragma once

namespace engine::di {

// Implemented by objects the container creates; the event-caller extension calls it once per frame, after the per-frame work.
class ILateFrameListener {
public:
    virtual ~ILateFrameListener() = default;
    virtual void LateFrameTick() = 0;
};

}  // namespace engine::di
