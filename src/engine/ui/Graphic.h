#pragma once
// Base of what the UI draws (Image, Text): a colour, a flag that makes it a target of pointer
// raycasts, and a tint that buttons set for their pressed and highlighted looks without touching
// the colour the scene gave.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/UiMesh.h"

#include <glm/vec2.hpp>

namespace engine {

class GlyphAtlas;
class RectTransform;

// What a graphic needs to build its mesh.
struct UiDrawContext {
    // Pixels per canvas unit of the root canvas (text is rasterised for this size).
    float canvasScale = 1.f;
    // Glyphs of texts; nullptr when nothing is drawn (layout only).
    GlyphAtlas* atlas = nullptr;
};

class Graphic : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    Color Tint() const { return tint; }
    void SetTint(const Color& value) { tint = value; }

    // Whether the pointer can hit this graphic (and so the objects above it).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Builds the triangles in local space into `mesh` (cleared first).
    virtual void PopulateMesh(UiMesh& mesh, const UiDrawContext& context) = 0;
    // True when the screen point lies on the graphic's rectangle.
    virtual bool Raycast(glm::vec2 screenPoint) const;

    void Awake() override;

protected:
    friend void RegisterUiComponents();
    Color color = Color::White();

private:
    Color tint = Color::White();
};

}  // namespace engine
