#pragma once

namespace Framework::UI {

// Registers the visual style system, its nodes and the cosmetic components.
void RegisterVisualStyleComponents();

}  // namespace Framework::UI
