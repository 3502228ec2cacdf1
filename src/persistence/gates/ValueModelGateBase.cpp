/*
 * Opens a gate by switching its object off once the watched value is high enough. Init both
 * subscribes TryUnlock to the model's changes and calls it directly, so an amount already reached
 * opens the gate at once.
 */
#include "persistence/gates/ValueModelGateBase.h"

#include "engine/core/GameObject.h"

namespace Framework::Gates {

bool ValueModelGateBase::IsUnlocked() {
    auto* model = Model();
    return model && model->CurrentValue() >= reqValue;
}

void ValueModelGateBase::TryUnlock() {
    auto* model = Model();
    if (!model || !gameObject()->ActiveInHierarchy()) return;
    if (model->CurrentValue() < reqValue) return;
    // With the object off, later value changes stop at the active check above, so OnUnlocked is
    // not raised again.
    gameObject()->SetActive(false);
    OnUnlocked.Raise();
}

void ValueModelGateBase::Init(Models::ValueModelBaseInt* _valueModelBase) {
    // A second Init moves the gate to the new model instead of listening to both.
    Detach();
    valueModel = _valueModelBase;
    modelLifetime = valueModel ? valueModel->Lifetime() : std::weak_ptr<const void>();
    if (valueModel) changedHandle = valueModel->OnValueChanged.Add([this] { TryUnlock(); });
    TryUnlock();
    ShowReqValueText(reqValue);
}

void ValueModelGateBase::SetReqValue(int value) {
    reqValue = value;
    ShowReqValueText(value);
}

void ValueModelGateBase::OnDestroy() { Detach(); }

void ValueModelGateBase::Detach() {
    // Model() is null after the model's destruction, so the handle is dropped without touching it.
    if (auto* model = Model(); model && changedHandle) model->OnValueChanged.Remove(changedHandle);
    changedHandle = 0;
}

}  // namespace Framework::Gates
