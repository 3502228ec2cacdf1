#pragma once
// Observable counter with a maximum, kept under "current" + id and "max" + id. Only Load() reads the
// store and only Save() writes it; the owner decides when. The derived classes fix the stored form.
#include "engine/core/Notification.h"

#include <limits>
#include <memory>
#include <string>

namespace Framework::Models {

template <typename T>
class ValueModelBase {
public:
    ValueModelBase() = default;
    virtual ~ValueModelBase() = default;
    ValueModelBase(const ValueModelBase&) = delete;
    ValueModelBase& operator=(const ValueModelBase&) = delete;

    // Expires when the model is destroyed, so observers that outlive it can tell.
    std::weak_ptr<const void> Lifetime() const { return lifetime; }

    // Raised after each change of the current value.
    engine::Notification<> OnValueChanged;
    // Raised when DecValue is refused.
    engine::Notification<> OnNotEnoughValues;

    // Keeps the id and defaults, then loads.
    void Init(const std::string& _valueId, T _defStartValue = 200, T _defMaxValue = 999999) {
        valueId = _valueId;
        defStartValue = _defStartValue;
        defMaxValue = _defMaxValue;
        Load();
    }

    void Load() {
        currentValue = ReadStored("current" + valueId, defStartValue);
        OnValueChanged.Raise();
        maxValue = ReadStored("max" + valueId, defMaxValue);
    }

    void Save() {
        WriteStored("current" + valueId, currentValue);
        WriteStored("max" + valueId, maxValue);
    }

    // Adds (a negative amount too), then caps at the maximum; the cap raises OnValueChanged again.
    void AddValue(T _value) {
        currentValue = SaturatingAdd(currentValue, _value);
        OnValueChanged.Raise();
        if (currentValue > maxValue) {
            currentValue = maxValue;
            OnValueChanged.Raise();
        }
    }

    // Takes the amount when enough is there; otherwise raises OnNotEnoughValues and changes nothing.
    bool DecValue(T _value) {
        if (!isValueEnough(_value)) {
            OnNotEnoughValues.Raise();
            return false;
        }
        currentValue = SaturatingAdd(currentValue, Negate(_value));
        OnValueChanged.Raise();
        return true;
    }

    // True when the current value minus the cost is at least 0 (worked out without overflow).
    bool isValueEnough(T _cost) const {
        T rest;
        if (__builtin_sub_overflow(currentValue, _cost, &rest)) return _cost < 0;
        return rest >= 0;
    }

    T CurrentValue() const { return currentValue; }
    void SetCurrentValue(T value) {
        currentValue = value;
        OnValueChanged.Raise();
    }
    T MaxValue() const { return maxValue; }
    void SetMaxValue(T value) { maxValue = value; }
    const std::string& ValueId() const { return valueId; }

protected:
    virtual T ReadStored(const std::string& key, T defaultValue) = 0;
    virtual void WriteStored(const std::string& key, T value) = 0;

    std::string valueId;
    T defStartValue = 200;
    T defMaxValue = 999999;
    T currentValue = 0;
    T maxValue = 0;

private:
    std::shared_ptr<const void> lifetime = std::make_shared<int>(0);

    // Sums that leave the type's range stop at its end instead of wrapping to the other sign.
    static T SaturatingAdd(T a, T b) {
        T sum;
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    static T Negate(T v) { return v == std::numeric_limits<T>::min() ? std::numeric_limits<T>::max() : -v; }
};

}  // namespace Framework::Models
