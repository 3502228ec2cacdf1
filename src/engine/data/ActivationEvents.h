#pragma once
// Raises a notification each time its object becomes active in the hierarchy (and when the
// component itself is enabled), and one when it stops being active. Scene data binds operations
// to them as to a button's clicks:
//   {"type": "ActivationEvents",
//    "OnActivated": [{"target": {"component": "GameWinController"}, "call": "WinGame"}]}
// An object that is active when its scene starts raises OnActivated while the scene wakes.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"

namespace engine {

class ActivationEvents : public Component {
public:
    Notification<> OnActivated;
    Notification<> OnDeactivated;

    // Switches its own object on or off (an operation scene data can call).
    void SetObjectActive(bool active);

    void OnEnable() override { OnActivated.Raise(); }
    void OnDisable() override { OnDeactivated.Raise(); }
};

}  // namespace engine
