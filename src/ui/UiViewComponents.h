#pragma once

namespace Framework::UI {

// Registers the value views, progress bars and floating indicators. The engine's UI components
// (Image, Slider, Text) are registered first, by engine::RegisterUiComponents.
void RegisterUiViewComponents();

}  // namespace Framework::UI
