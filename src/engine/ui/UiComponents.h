#pragma once
// Registers the UI component types and their scene fields (RectTransform, Canvas, CanvasGroup,
// Image, Text, Selectable, Button, Slider). Enumerations are spelled by name; an image's kind is
// "imageType" ("Simple", "Sliced", "Filled"), as "type" names the component in a scene file.
namespace engine {

void RegisterUiComponents();

}  // namespace engine
