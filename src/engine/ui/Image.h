#pragma once
// A coloured rectangle, optionally showing a sprite: stretched (Simple), nine-sliced so rounded
// corners keep their size (Sliced), or partly drawn (Filled) horizontally, vertically or radially
// by its fill amount. A Filled image whose sprite has borders keeps its corners sliced while the
// horizontal or vertical fill cuts it, so a rounded bar fills cleanly.
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEnums.h"
#include "engine/ui/UiRect.h"

#include <glm/vec4.hpp>

namespace engine {

class Texture;

class Image : public Graphic {
public:
    Texture* Sprite() const { return sprite; }
    void SetSprite(Texture* value) { sprite = value; }
    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float value);

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    // Keeps the sprite's proportions inside the rectangle (Simple and Filled).
    bool preserveAspect = false;
    // Sprite pixels per canvas unit for sliced borders.
    float pixelsPerUnitMultiplier = 1.f;
    // Slice borders in sprite pixels (left, bottom, right, top); all zero takes the sprite's own.
    glm::vec4 border{0.f};

    // Borders used for slicing, in sprite pixels.
    glm::vec4 EffectiveBorder() const;

    void PopulateMesh(UiMesh& mesh, const UiDrawContext& context) override;

private:
    friend void RegisterUiComponents();

    UiRect DrawRect(UiRect rect) const;
    void AddSliced(UiMesh& mesh, UiRect rect, const Color& c, bool clip, UiRect clipRect) const;
    void AddRadial(UiMesh& mesh, UiRect rect, const Color& c) const;
    UiRect FillClipRect(UiRect rect) const;

    Texture* sprite = nullptr;
    float fillAmount = 1.f;
};

}  // namespace engine
