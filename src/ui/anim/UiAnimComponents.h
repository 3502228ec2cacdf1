#pragma once

namespace Framework::UI {

// Registers the UI animation components (appear animations, press effect, pulsation, sliding
// panels, counter) with their scene fields and the operations buttons and timed calls name.
void RegisterUiAnimComponents();

}  // namespace Framework::UI
