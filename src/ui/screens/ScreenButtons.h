#pragma once
// How the game's screens attach to their buttons: one handler per button, added when the view
// starts and removed when it is destroyed (the button may already be gone by then).
#include "engine/core/Notification.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

#include <functional>

namespace Framework::UI {

class ScreenButton {
public:
    void Attach(engine::Button* button, std::function<void()> handler) {
        Detach();
        if (!engine::IsAlive(button)) return;
        target = button;
        handle = button->onClick.Add(std::move(handler));
    }
    void Detach() {
        if (engine::Button* b = target.Get()) b->onClick.Remove(handle);
        target = {};
        handle = 0;
    }

private:
    engine::WeakRef<engine::Button> target;
    engine::NotificationHandle handle = 0;
};

// Raises a view's callback only when someone listens to it.
inline void RaiseIfHeard(engine::Notification<>& callback) {
    if (!callback.Empty()) callback.Raise();
}

// Switches a scene object on or off when it is set.
void SetShown(engine::GameObject* go, bool shown);

}  // namespace Framework::UI
