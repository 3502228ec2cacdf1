#pragma once

namespace Framework::UI {

// Registers the value-model labels. The engine's UI components (Text, Button) are registered
// first, by engine::RegisterUiComponents.
void RegisterValueLabelComponents();

}  // namespace Framework::UI
