#pragma once
// A 32-bit value label with a button; what the button does is the derived class's BtnClicked().
#include "engine/core/Notification.h"
#include "engine/core/Object.h"
#include "engine/di/IDisposable.h"
#include "ui/ValueTextIndicatorIntUIBase.h"

namespace engine {
class Button;
}

namespace Framework::UI {

class ValueTextIndicatorUIWithButtonBase : public ValueTextIndicatorIntUIBase, public engine::di::IDisposable {
public:
    // The button (scene setting).
    engine::Button* actionBtnClicked = nullptr;

    // The label's Init, then the button's clicks call BtnClicked().
    void Init(Models::ValueModelBaseInt* _valueModel) override;
    // Takes the click handler off the button.
    void Dispose() override;
    virtual void BtnClicked() = 0;

    void OnDestroy() override;

private:
    engine::NotificationHandle clickHandle = 0;
    // The button the handler was added to (actionBtnClicked may be changed or destroyed since).
    engine::WeakRef<engine::Button> clickButton;
};

}  // namespace Framework::UI
