#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
    // Copied: a bound operation may change the list (or destroy this button).
    std::vector<PersistentCall> calls = persistentCalls;
    for (const PersistentCall& call : calls) {
        if (!IsAlive(call.target)) continue;
        const TypeInfo* info = call.target->GetTypeInfo();
        if (call.argument) {
            const ArgMethod* method = info ? info->FindArgMethod(call.method) : nullptr;
            if (!method || method->argIndex != call.argument->index()) {
                Log::Error(fmt::format("button \"{}\": no operation \"{}\" of that argument on its target",
                                       gameObject()->Name(), call.method));
                continue;
            }
            method->call(*call.target, *call.argument);
            continue;
        }
        const auto* method = info ? info->FindMethod(call.method) : nullptr;
        if (!method) {
            Log::Error(fmt::format("button \"{}\": no operation \"{}\" on its target", gameObject()->Name(), call.method));
            continue;
        }
        (*method)(*call.target);
    }
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
