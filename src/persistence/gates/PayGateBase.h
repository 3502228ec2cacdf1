#pragma once
// A gate bought by spending its price from a 64-bit value model, remembered for good under
// "gateIdUnlockStatus" + gateId. The owner of the model saves the spent amount; a model destroyed
// before the gate is noticed and ignored.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "persistence/gates/IGate.h"
#include "persistence/models/ValueModelBaseLong.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class ComponentRegistry;
}

namespace Framework {
void RegisterPersistenceComponents(engine::ComponentRegistry& registry);
}

namespace Framework::Gates {

class PayGateBase : public engine::Component, public IGate {
public:
    // Price (scene setting).
    int64_t reqValue = 0;
    // Raised when the gate is bought.
    engine::Notification<> OnUnlocked;

    // The gate was bought (stored flag is 1).
    bool IsUnlocked() override;
    // Buys the gate when its object is active, it is not bought yet and the model holds the price.
    void TryUnlock() override;
    // A bought gate attaches nothing and shows nothing; otherwise it watches the model and shows the price.
    virtual void Init(Models::ValueModelBaseLong* _valueModelBase);
    // The price can be paid now / cannot.
    virtual void ShowAvaibleStatus() = 0;
    virtual void ShowUnAvaibleStatus() = 0;
    virtual void ShowReqValueText(int64_t reqValue) = 0;

    bool IsAvaible() const;
    int64_t ReqValue() const { return reqValue; }
    void SetReqValue(int64_t value);
    const std::string& GateId() const { return gateId; }
    void SetGateId(const std::string& id) { gateId = id; }

    void OnDestroy() override;

protected:
    // Registers the scene settings.
    friend void Framework::RegisterPersistenceComponents(engine::ComponentRegistry& registry);
    std::string StoreKey() const { return "gateIdUnlockStatus" + gateId; }

    // The gate's id in the key-value store (scene setting).
    std::string gateId;
    Models::ValueModelBaseLong* valueModel = nullptr;
    // The model, or nullptr when none was given or it no longer exists.
    Models::ValueModelBaseLong* Model() const { return modelLifetime.expired() ? nullptr : valueModel; }

private:
    void ValueModel_OnValueChanged();
    void Detach();
    engine::NotificationHandle changedHandle = 0;
    std::weak_ptr<const void> modelLifetime;
};

}  // namespace Framework::Gates
