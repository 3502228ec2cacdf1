#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
    RunPersistentCalls(persistentCalls, this, "button \"" + gameObject()->Name() + "\"");
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
