#include "ui/ValueTextIndicatorLongUIBase.h"

#include "engine/ui/Text.h"
#include "persistence/models/ValueModelBaseLong.h"
#include "persistence/utility/Converter.h"

namespace Framework::UI {

std::string ValueTextIndicatorLongUIBase::Format(int64_t value) { return Utility::Converter::GetKNotation(value); }

void ValueTextIndicatorLongUIBase::Init(Models::ValueModelBaseLong* _valueModel) {
    Detach();
    valueModel = _valueModel;
    modelLifetime = valueModel ? valueModel->Lifetime() : std::weak_ptr<const void>();
    if (valueModel) changedHandle = valueModel->OnValueChanged.Add([this] { Refresh(); });
    Refresh();
}

Models::ValueModelBaseLong* ValueTextIndicatorLongUIBase::Model() const {
    return modelLifetime.expired() ? nullptr : valueModel;
}

void ValueTextIndicatorLongUIBase::Refresh() {
    auto* model = Model();
    if (model && engine::IsAlive(valueTxt)) valueTxt->SetText(Format(model->CurrentValue()));
}

void ValueTextIndicatorLongUIBase::OnDestroy() { Detach(); }

void ValueTextIndicatorLongUIBase::Detach() {
    // A model that went first took its subscribers with it.
    if (auto* model = Model(); model && changedHandle) model->OnValueChanged.Remove(changedHandle);
    changedHandle = 0;
}

}  // namespace Framework::UI
