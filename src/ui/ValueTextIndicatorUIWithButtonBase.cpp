#include "ui/ValueTextIndicatorUIWithButtonBase.h"

#include "engine/ui/Button.h"

namespace Framework::UI {

void ValueTextIndicatorUIWithButtonBase::Init(Models::ValueModelBaseInt* _valueModel) {
    ValueTextIndicatorIntUIBase::Init(_valueModel);
    // A second Init must not make one click count twice.
    Dispose();
    if (!engine::IsAlive(actionBtnClicked)) return;
    clickButton = actionBtnClicked;
    clickHandle = actionBtnClicked->onClick.Add([this] { BtnClicked(); });
}

void ValueTextIndicatorUIWithButtonBase::Dispose() {
    if (engine::Button* button = clickButton.Get(); button && clickHandle) button->onClick.Remove(clickHandle);
    clickHandle = 0;
    clickButton = {};
}

void ValueTextIndicatorUIWithButtonBase::OnDestroy() {
    // A button that outlives the label must not call into it.
    Dispose();
    ValueTextIndicatorIntUIBase::OnDestroy();
}

}  // namespace Framework::UI
