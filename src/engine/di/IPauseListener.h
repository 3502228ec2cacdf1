#pragma once

namespace engine::di {

// Implemented by objects the container creates; the event-caller extension calls it when the application is paused or resumed.
class IPauseListener {
public:
    virtual ~IPauseListener() = default;
    virtual void PauseChanged(bool paused) = 0;
};

}  // namespace engine::di
