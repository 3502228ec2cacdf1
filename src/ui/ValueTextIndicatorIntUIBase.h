#pragma once
// A label that shows a 32-bit value model's current value as decimal text and follows every
// change from Init until the component is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Text;
}

namespace Framework::Models {
class ValueModelBaseInt;
}

namespace Framework::UI {

class ValueTextIndicatorIntUIBase : public engine::Component {
public:
    // The label (scene setting).
    engine::Text* valueTxt = nullptr;

    // Keeps the model, refreshes on each of its OnValueChanged and at once. A second Init moves
    // the label to the new model.
    virtual void Init(Models::ValueModelBaseInt* _valueModel);

    // The shown text: the decimal value.
    static std::string Format(int32_t value);

    void OnDestroy() override;

protected:
    Models::ValueModelBaseInt* valueModel = nullptr;
    // The model, or nullptr when none was given or it no longer exists.
    Models::ValueModelBaseInt* Model() const;

private:
    void Refresh();
    void Detach();

    engine::NotificationHandle changedHandle = 0;
    std::weak_ptr<const void> modelLifetime;
};

}  // namespace Framework::UI
