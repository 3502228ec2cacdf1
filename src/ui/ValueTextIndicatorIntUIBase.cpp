#include "ui/ValueTextIndicatorIntUIBase.h"

#include "engine/ui/Text.h"
#include "persistence/models/ValueModelBaseInt.h"
#include "persistence/utility/NumberText.h"

namespace Framework::UI {

std::string ValueTextIndicatorIntUIBase::Format(int32_t value) { return Utility::NumberText::FromInt(value); }

void ValueTextIndicatorIntUIBase::Init(Models::ValueModelBaseInt* _valueModel) {
    Detach();
    valueModel = _valueModel;
    modelLifetime = valueModel ? valueModel->Lifetime() : std::weak_ptr<const void>();
    if (valueModel) changedHandle = valueModel->OnValueChanged.Add([this] { Refresh(); });
    Refresh();
}

Models::ValueModelBaseInt* ValueTextIndicatorIntUIBase::Model() const {
    return modelLifetime.expired() ? nullptr : valueModel;
}

void ValueTextIndicatorIntUIBase::Refresh() {
    auto* model = Model();
    if (model && engine::IsAlive(valueTxt)) valueTxt->SetText(Format(model->CurrentValue()));
}

void ValueTextIndicatorIntUIBase::OnDestroy() { Detach(); }

void ValueTextIndicatorIntUIBase::Detach() {
    // A model that went first took its subscribers with it.
    if (auto* model = Model(); model && changedHandle) model->OnValueChanged.Remove(changedHandle);
    changedHandle = 0;
}

}  // namespace Framework::UI
