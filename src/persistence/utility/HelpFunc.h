#pragma once
// The UI hit test: pointer and touch readers leave presses that land on the UI to the UI.

namespace Framework::Utility {

class HelpFunc {
public:
    // True when the mouse pointer is over a UI element; otherwise, while there is a touch,
    // whether the first touch's finger is over one. False without a UI system.
    static bool IsPointerOverUIObject();
};

}  // namespace Framework::Utility
