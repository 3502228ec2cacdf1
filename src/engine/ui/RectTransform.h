#pragma once
// A UI rectangle: anchors in the parent's rectangle, a pivot, an anchored position and a size
// delta, all in canvas units (a 1080 × 1920 reference unless the canvas says otherwise).
// It drives the local position of its object's Transform: the pivot sits at the anchor reference
// point plus the anchored position. Moving the Transform directly (move tweens, reparenting with
// the world position kept) moves the anchored position with it, as the rectangle picks the
// change up the next time it is read or laid out. World positions of UI objects are screen pixels
// with the origin at the bottom-left, the same space as the pointer position.
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace engine {

class Canvas;
class GameObject;
class Transform;

class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(glm::vec2 value);
    glm::vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return pivot; }
    void SetPivot(glm::vec2 value);
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(glm::vec2 value);
    // Pivot position relative to the anchor reference point.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    glm::vec2 OffsetMin() const;
    void SetOffsetMin(glm::vec2 value);
    glm::vec2 OffsetMax() const;
    void SetOffsetMax(glm::vec2 value);
    // Sets the size on both axes, whatever the anchors are.
    void SetSize(glm::vec2 size);

    // The rectangle in its own local space (canvas units, origin at the pivot).
    UiRect Rect() const;
    // The four corners in world space (screen pixels): lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // Bounding box of the world corners: where the rectangle is on screen (pixels, origin bottom-left).
    UiRect ScreenRect() const;
    // Local point (canvas units, origin at the pivot) under a screen point; false when the
    // rectangle is collapsed (scaled to zero) so nothing maps onto it.
    bool ScreenToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    // The rectangle of the parent, or an empty one at the parent's origin when the parent is not a
    // UI rectangle.
    UiRect ParentRect() const;
    // The root canvas above (or on) this object, or nullptr.
    Canvas* RootCanvas() const;

    // Layout: picks up direct Transform moves and writes the local position of the pivot.
    void ApplyLayout();
    // The root canvas sets its own rectangle from the screen.
    void SetDrivenSize(glm::vec2 size);
    // Lays out the UI rectangles below `parent`, looking through objects that have none.
    static void LayoutChildren(Transform* parent);
    bool IsDriven() const { return driven; }

    void Awake() override;

private:
    friend void RegisterUiComponents();

    glm::vec2 AnchorReference() const;
    void Absorb() const;
    void Write();

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.f, 100.f};
    mutable glm::vec2 anchoredPosition{0.f, 0.f};

    // Local position last written, to tell our own writes from moves made by others.
    mutable glm::vec2 written{0.f, 0.f};
    mutable bool synced = false;
    bool driven = false;
    glm::vec2 drivenSize{0.f, 0.f};
};

// The rectangle of an object, added when it has none (UI components need one).
RectTransform* EnsureRectTransform(GameObject* go);

}  // namespace engine
