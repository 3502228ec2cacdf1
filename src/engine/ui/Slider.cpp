/*
 * Keeps a clamped value and mirrors it in the anchors or fill amount of the fill and in the
 * anchors of the handle. Pointer presses and drags become a fraction of the area the handle or
 * fill moves in, and pass through the same Set as calls from code, which stores the value, updates
 * the visuals and then raises the change.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

// Clamped again on reading, as the public range may have changed since the value was stored.
float Slider::Value() const { return Clamp(value); }

void Slider::SetValue(float newValue) { Set(newValue, true); }
void Slider::SetValueWithoutNotify(float newValue) { Set(newValue, false); }

void Slider::Set(float newValue, bool notify) {
    if (std::isnan(newValue)) return;  // a NaN fraction (0 / 0) must not poison the value
    float before = Value();
    value = Clamp(newValue);
    UpdateVisuals();
    // Compares with the value as it read before: if 5 is stored and the maximum drops to 3,
    // setting 4 gives 3 and raises nothing.
    if (notify && value != before) onValueChanged.Raise(value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.f;
    // Also works for a range that runs downward: from 10 to 0, the value 2 gives -8 / -10 = 0.8.
    return std::clamp((Value() - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(minValue + (maxValue - minValue) * fraction); }

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = Axis();
    if (IsAlive(fillRect)) {
        glm::vec2 lo(0.f), hi(1.f);
        auto* image = fillRect->gameObject()->GetComponent<Image>();
        if (image && image->type == ImageType::Filled) {
            // The anchors stay at the full 0 to 1 here, since the image does the cutting.
            image->SetFillAmount(n);
        } else if (Reversed()) {
            // At 0.25 the fill spans 0.75 to 1, against 0 to 0.25 when not reversed.
            lo[axis] = 1.f - n;
        } else {
            hi[axis] = n;
        }
        fillRect->SetAnchors(lo, hi);
    }
    if (IsAlive(handleRect)) {
        glm::vec2 lo = handleRect->AnchorMin(), hi = handleRect->AnchorMax();
        lo[axis] = hi[axis] = Reversed() ? 1.f - n : n;
        handleRect->SetAnchors(lo, hi);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::Start() { UpdateVisuals(); }

void Slider::SetFromPointer(const PointerEventData& eventData) {
    // The handle moves inside its parent, the fill inside its own; that area maps to the range.
    RectTransform* area = nullptr;
    // The handle's parent is preferred; the fill's is used only when that yields no rectangle.
    for (RectTransform* part : {handleRect, fillRect}) {
        if (!IsAlive(part) || area) continue;
        if (Transform* parent = part->transform()->Parent()) area = parent->gameObject()->GetComponent<RectTransform>();
    }
    if (!area) area = gameObject()->GetComponent<RectTransform>();
    glm::vec2 local;
    if (!area || !area->ScreenToLocalPoint(eventData.position, local)) return;
    UiRect r = area->Rect();
    int axis = Axis();
    float length = r.Size()[axis];
    if (length <= 0.f) return;
    // In an area 200 wide with its pivot in the middle, a local x of -50 gives (-50 + 100) / 200 =
    // 0.25. A pointer dragged past an end stays at that end.
    float n = std::clamp((local[axis] - r.Min()[axis]) / length, 0.f, 1.f);
    SetNormalizedValue(Reversed() ? 1.f - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked on each drag, so a slider that stops being interactable mid-drag stops following the
    // pointer.
    if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(eventData);
}

}  // namespace engine
