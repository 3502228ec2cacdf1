#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle stretched to the value (or
// the fill amount of a Filled fill image) and a handle placed at it; pressing or dragging on the
// slider sets the value from the pointer while it is interactable.
#include "engine/core/Notification.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEnums.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
public:
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    // Raised with the new value whenever SetValue or the pointer changes it.
    Notification<float> onValueChanged;

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // The value, kept inside the range (and whole when asked).
    float Value() const;
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // The value as a fraction of the range, 0..1.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    // Puts the fill and the handle where the value says.
    void UpdateVisuals();

    void OnEnable() override;
    void Start() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    bool UsesDragThreshold() const override { return false; }

private:
    friend void RegisterUiComponents();

    float Clamp(float v) const;
    void Set(float newValue, bool notify);
    void SetFromPointer(const PointerEventData& eventData);
    int Axis() const;
    bool Reversed() const;

    float value = 0.f;
};

}  // namespace engine
