#pragma once
// Registers the UI component types and their scene fields (RectTransform, Canvas, CanvasGroup,
// Image, Text, Selectable, Button, Slider).
namespace engine {

void RegisterUiComponents();

}  // namespace engine
