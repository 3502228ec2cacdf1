/*
 * Turns each frame's unscaled duration into a whole frame rate.
 */
#include "ui/styles/FPS_Show.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace Framework::UI {

void FPS_Show::Update() {
    float dt = engine::Time::UnscaledDeltaTime();
    if (!engine::IsAlive(fpsText) || !(dt > 0.f)) return;
    // A frame of 0.0167 s gives 59.88, shown as 59.
    fpsText->SetText(std::to_string(static_cast<long long>(std::floor(1.f / dt))));
}

}  // namespace Framework::UI
