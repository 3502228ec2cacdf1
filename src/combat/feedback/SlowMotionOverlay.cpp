/*
 * Maps the current time scale to the image's opacity in each late frame, keeping no state of its
 * own between frames.
 */
#include "combat/feedback/SlowMotionOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include <algorithm>

void SlowMotionOverlay::Start() { Show(0.f); }

void SlowMotionOverlay::LateUpdate() {
    float scale = std::clamp(engine::Time::TimeScale(), 0.f, 1.f);
    // With maxAlpha 0.6, a scale of 0.25 gives 0.45; a scale of 1 or more gives 0, which disables
    // the image.
    Show(scale < 1.f ? maxAlpha * (1.f - scale) : 0.f);
}

bool SlowMotionOverlay::Showing() const { return engine::IsAlive(image) && image->Enabled(); }

void SlowMotionOverlay::Show(float alpha) {
    if (!engine::IsAlive(image)) return;
    engine::Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
    image->SetEnabled(alpha > 0.f);
}
