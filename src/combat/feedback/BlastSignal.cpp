#include "combat/feedback/BlastSignal.h"

#include "engine/core/Transform.h"

engine::Notification<glm::vec3>& BlastSignal::OnBlast() {
    static engine::Notification<glm::vec3> notification;
    return notification;
}

// A pool switches its fresh copies on and straight off again; waiting for the late-frame call
// leaves those out, and a real blast is heard in the frame it went off.
void BlastSignal::OnEnable() { pending = true; }

void BlastSignal::OnDisable() { pending = false; }

void BlastSignal::LateUpdate() {
    if (!pending) return;
    pending = false;
    OnBlast().Raise(transform()->Position());
}
