#pragma once
// A clickable control: a press and release on it raise onClick while it is interactable. Scene
// files may also bind registered operations of components of the same file to it; those run after
// the code listeners:
//   "onClick": [{"target": {"ref": "GameManager", "component": "GameManager"}, "call": "NextLevel"},
//               {"target": {...}, "call": "AddCoins", "args": [50]}]
// ("method" is accepted for "call"). An operation that takes one bool, int, float or text gets
// the constant in "args". An unknown operation, a wrong argument or a target that resolves to
// nothing is a load error naming the file and the JSON path.
#include "engine/core/Notification.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Selectable.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// A registered operation of a component, called by name.
struct PersistentCall {
    Component* target = nullptr;
    std::string method;
    std::optional<CallArgument> argument;  // for an operation of one argument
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
