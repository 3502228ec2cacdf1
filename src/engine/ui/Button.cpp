#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
    // Copied: an operation may destroy the button and its list with it.
    std::vector<PersistentCall> pending = persistentCalls;
    RunPersistentCalls(pending, CallSite{"button", this, {}});
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
