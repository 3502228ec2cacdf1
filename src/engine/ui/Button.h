#pragma once
// A clickable control: a press and release on it raise onClick while it is interactable. Scene
// files may also bind registered operations of components of the same file to it; those run after
// the code listeners:
//   "onClick": [{"target": {"ref": "GameManager", "component": "GameManager"}, "call": "NextLevel"},
//               {"target": {...}, "call": "AddCoins", "args": [50]}]
// ("method" is accepted for "call"; engine/data/PersistentCall.h has the whole form).
#include "engine/core/Notification.h"
#include "engine/data/PersistentCall.h"
#include "engine/ui/Selectable.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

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
