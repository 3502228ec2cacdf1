#pragma once

namespace engine::di {

// Implemented by objects the container creates; the event-caller extension calls it when the application gains or loses focus.
class IFocusListener {
public:
    virtual ~IFocusListener() = default;
    virtual void FocusChanged(bool focused) = 0;
};

}  // namespace engine::di
