#pragma once
// A clickable control: a press and release on it raise onClick while it is interactable. Scene
// files may also bind operations of other components to it ("onClick": [{"target": {"ref": ...,
// "component": ...}, "method": "Name"}]); those run after the code listeners.
#include "engine/core/Notification.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace engine {

// A registered operation of a component, called by name.
struct PersistentCall {
    Component* target = nullptr;
    std::string method;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    // AddListener is onClick.Add, RemoveListener onClick.Remove.
    Notification<> onClick;
    std::vector<PersistentCall> persistentCalls;

    // What a click does: raises onClick and runs the bound operations, when interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
