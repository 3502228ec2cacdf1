#include "persistence/gates/PayGateBase.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Framework::Gates {

bool PayGateBase::IsUnlocked() { return engine::PlayerPrefs::GetInt(StoreKey(), 0) == 1; }

bool PayGateBase::IsAvaible() const {
    auto* model = Model();
    return model && model->CurrentValue() >= reqValue;
}

void PayGateBase::TryUnlock() {
    auto* model = Model();
    if (!model || !gameObject()->ActiveInHierarchy() || IsUnlocked()) return;
    if (model->CurrentValue() < reqValue) return;
    model->DecValue(reqValue);
    engine::PlayerPrefs::SetInt(StoreKey(), 1);
    gameObject()->SetActive(false);
    OnUnlocked.Raise();
}

void PayGateBase::Init(Models::ValueModelBaseLong* _valueModelBase) {
    Detach();
    valueModel = _valueModelBase;
    modelLifetime = valueModel ? valueModel->Lifetime() : std::weak_ptr<const void>();
    if (IsUnlocked()) return;
    if (valueModel) changedHandle = valueModel->OnValueChanged.Add([this] { ValueModel_OnValueChanged(); });
    ShowReqValueText(reqValue);
}

void PayGateBase::ValueModel_OnValueChanged() {
    if (Model()->CurrentValue() < reqValue) {
        ShowUnAvaibleStatus();
    } else {
        ShowAvaibleStatus();
    }
}

void PayGateBase::SetReqValue(int64_t value) {
    reqValue = value;
    ShowReqValueText(value);
}

void PayGateBase::OnDestroy() { Detach(); }

void PayGateBase::Detach() {
    if (auto* model = Model(); model && changedHandle) model->OnValueChanged.Remove(changedHandle);
    changedHandle = 0;
}

}  // namespace Framework::Gates
