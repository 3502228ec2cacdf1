/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and keeps the
 * Transform's local x and y in step with it. Write pushes the computed position into the
 * Transform; Absorb compares the Transform with the last written position and folds an outside
 * move back into the anchored position. Setters that change the shape take in such a move first,
 * then change their field, then write and lay out the rectangles below. Apart from a driven size,
 * sizes are worked out on demand up the parent chain.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <glm/mat4x4.hpp>

#include <cmath>

namespace engine {

namespace {
// Below this the rectangle is scaled to nothing and no screen point maps onto it.
constexpr float MIN_AREA_SCALE = 1e-8f;

RectTransform* ParentRectTransform(const Component* c) {
    Transform* parent = c->transform()->Parent();
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

RectTransform* EnsureRectTransform(GameObject* go) {
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

void RectTransform::Awake() { Write(); }

// ---------------------------------------------------------------- parameters

void RectTransform::SetAnchorMin(glm::vec2 value) { SetAnchors(value, anchorMax); }
void RectTransform::SetAnchorMax(glm::vec2 value) { SetAnchors(anchorMin, value); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // Has to run before the anchors change: an outside move is measured from the anchor reference,
    // and the Absorb inside Write would already use the new one.
    Absorb();
    anchorMin = min;
    anchorMax = max;
    ApplyLayout();
}

void RectTransform::SetPivot(glm::vec2 value) {
    Absorb();
    pivot = value;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    Absorb();
    sizeDelta = value;
    ApplyLayout();
}

glm::vec2 RectTransform::AnchoredPosition() const {
    Absorb();
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    // Takes in an outside move now, so that the Absorb inside Write finds nothing new and cannot
    // overwrite the value set here.
    Absorb();
    anchoredPosition = value;
    Write();
}

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta * pivot; }
glm::vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta * (glm::vec2(1.f) - pivot); }

void RectTransform::SetOffsetMin(glm::vec2 value) {
    // Reading the offset also absorbs, so the fields below are current. With a pivot of 0.5, an
    // offset of 10 takes 10 off the size and shifts the pivot by 5, which leaves the upper-right
    // corner in place.
    glm::vec2 offset = value - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (glm::vec2(1.f) - pivot);
    ApplyLayout();
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    glm::vec2 offset = value - OffsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
    ApplyLayout();
}

void RectTransform::SetSize(glm::vec2 size) {
    UiRect parent = ParentRect();
    // Takes off the part the anchors already stretch: for a width of 300 in a parent 400 wide with
    // anchors 0 and 1, the delta is -100.
    SetSizeDelta(size - parent.Size() * (anchorMax - anchorMin));
}

// ---------------------------------------------------------------- geometry

UiRect RectTransform::ParentRect() const {
    if (RectTransform* p = ParentRectTransform(this)) return p->Rect();
    return {};
}

UiRect RectTransform::Rect() const {
    glm::vec2 size = driven ? drivenSize : ParentRect().Size() * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    UiRect parent = ParentRect();
    glm::vec2 refMin = parent.Min() + parent.Size() * anchorMin;
    glm::vec2 refMax = parent.Min() + parent.Size() * anchorMax;
    // The pivot picks the point between the anchors: in a parent spanning -200 to 200, anchors
    // 0.25 and 0.75 lie at -100 and 100, so a pivot of 0.5 gives 0 and a pivot of 0 gives -100.
    return refMin + (refMax - refMin) * pivot;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    UiRect r = Rect();
    const Transform* t = transform();
    return {t->TransformPoint({r.x, r.y, 0.f}), t->TransformPoint({r.x, r.y + r.height, 0.f}),
            t->TransformPoint({r.x + r.width, r.y + r.height, 0.f}), t->TransformPoint({r.x + r.width, r.y, 0.f})};
}

UiRect RectTransform::ScreenRect() const {
    auto corners = GetWorldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return UiRect::FromMinMax(lo, hi);
}

bool RectTransform::ScreenToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const {
    glm::mat4 m = transform()->LocalToWorldMatrix();
    // The rectangle lies in its local xy plane; a zero-area image of it cannot be hit.
    float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    if (std::abs(det) < MIN_AREA_SCALE) return false;
    // Inverts the 2 × 2 part of the matrix. With a scale of 2 and the pivot at (100, 50), the
    // point (140, 70) is (40, 20) away and maps to (20, 10).
    glm::vec2 d = screenPoint - glm::vec2(m[3]);
    localPoint = {(d.x * m[1][1] - d.y * m[1][0]) / det, (d.y * m[0][0] - d.x * m[0][1]) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    return ScreenToLocalPoint(screenPoint, local) && Rect().Contains(local);
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    // Walks to the top without stopping, so the outermost canvas replaces a nested one found
    // earlier.
    for (const Transform* t = transform(); t; t = t->Parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

// ---------------------------------------------------------------- layout

void RectTransform::SetDrivenSize(glm::vec2 size) {
    driven = true;
    drivenSize = size;
}

void RectTransform::Absorb() const {
    // Before the first Write there is no written position to compare with, so the anchored
    // position wins over what the Transform held.
    if (!synced || driven) return;
    glm::vec3 local = transform()->LocalPosition();
    if (local.x == written.x && local.y == written.y) return;
    // Someone moved the Transform itself: the pivot stays where they put it.
    anchoredPosition = glm::vec2(local) - AnchorReference();
    written = glm::vec2(local);
}

void RectTransform::Write() {
    if (driven) return;
    Absorb();
    glm::vec2 target = AnchorReference() + anchoredPosition;
    glm::vec3 local = transform()->LocalPosition();
    if (local.x != target.x || local.y != target.y) transform()->SetLocalPosition({target.x, target.y, local.z});
    written = target;
    synced = true;
}

void RectTransform::ApplyLayout() {
    Write();
    LayoutChildren(transform());
}

void RectTransform::LayoutChildren(Transform* parent) {
    for (Transform* child : parent->Children()) {
        // A child with a rectangle is placed first and then lays out its own descendants.
        if (auto* rt = child->gameObject()->GetComponent<RectTransform>())
            rt->ApplyLayout();
        else
            LayoutChildren(child);
    }
}

}  // namespace engine
