#pragma once
// A gate that opens by itself (its object switches off) as soon as a 32-bit value model reaches the
// required amount; nothing is spent and nothing is stored. A model destroyed before the gate is noticed and ignored.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "persistence/gates/IGate.h"
#include "persistence/models/ValueModelBaseInt.h"

#include <memory>

namespace Framework::Gates {

class ValueModelGateBase : public engine::Component, public IGate {
public:
    // Required amount (scene setting).
    int reqValue = 0;
    // Raised when the gate opens.
    engine::Notification<> OnUnlocked;

    // The model's current value reaches the requirement (worked out each time).
    bool IsUnlocked() override;
    // Opens when the gate's object is active in the hierarchy and the requirement is met.
    void TryUnlock() override;
    // Watches the model, tries to open at once and shows the requirement.
    virtual void Init(Models::ValueModelBaseInt* _valueModelBase);
    virtual void ShowReqValueText(int reqValue) = 0;

    int ReqValue() const { return reqValue; }
    // Stores the requirement and shows it.
    void SetReqValue(int value);

    void OnDestroy() override;

protected:
    Models::ValueModelBaseInt* valueModel = nullptr;
    // The model, or nullptr when none was given or it no longer exists.
    Models::ValueModelBaseInt* Model() const { return modelLifetime.expired() ? nullptr : valueModel; }

private:
    void Detach();
    engine::NotificationHandle changedHandle = 0;
    std::weak_ptr<const void> modelLifetime;
};

}  // namespace Framework::Gates
