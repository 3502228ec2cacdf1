/*
 * Each blast sets the image to its peak opacity and restarts a linear fade, which LateUpdate runs
 * down. Changes to the image go through Show, and the subscription made in Start is taken back in
 * OnDestroy.
 */
#include "combat/feedback/ScreenFlash.h"

#include "combat/feedback/BlastSignal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void ScreenFlash::Start() {
    BlastSignal::OnBlast().Add(this, &ScreenFlash::OnBlast);
    subscribed = true;
    Show(0.f);
}

void ScreenFlash::OnDestroy() {
    if (subscribed) BlastSignal::OnBlast().Remove(this, &ScreenFlash::OnBlast);
    subscribed = false;
}

void ScreenFlash::OnBlast(glm::vec3) { Flash(); }

void ScreenFlash::Flash() {
    if (duration <= 0.f) return;
    remaining = duration;
    Show(peakAlpha);
}

float ScreenFlash::Alpha() const {
    if (!engine::IsAlive(image) || !image->Enabled()) return 0.f;
    // Reached only for an enabled image; a disabled one reads as 0 whatever alpha its colour
    // holds.
    return image->GetColor().a;
}

void ScreenFlash::LateUpdate() {
    if (remaining <= 0.f) return;
    remaining -= engine::Time::UnscaledDeltaTime();
    // Clamped so the last step shows exactly 0, which makes Show disable the image.
    if (remaining <= 0.f) remaining = 0.f;
    Show(peakAlpha * remaining / duration);
}

void ScreenFlash::Show(float alpha) {
    if (!engine::IsAlive(image)) return;
    engine::Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
    // A hidden flash draws nothing rather than a transparent full-screen quad.
    image->SetEnabled(alpha > 0.f);
}
