#pragma once
// What the value labels share: a label that shows a value model's current value and follows every
// change from Init until the component is destroyed. A label type says how a value reads.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace Framework::UI {

template <typename TModel>
class ValueTextIndicatorBase : public engine::Component {
public:
    using ValueType = decltype(std::declval<const TModel&>().CurrentValue());

    // The label (scene setting).
    engine::Text* valueTxt = nullptr;

    // Keeps the model, refreshes on each of its OnValueChanged and at once. A second Init moves
    // the label to the new model.
    virtual void Init(TModel* _valueModel) {
        Detach();
        valueModel = _valueModel;
        modelLifetime = valueModel ? valueModel->Lifetime() : std::weak_ptr<const void>();
        if (valueModel) changedHandle = valueModel->OnValueChanged.Add([this] { Refresh(); });
        Refresh();
    }

    void OnDestroy() override { Detach(); }

protected:
    TModel* valueModel = nullptr;
    // The model, or nullptr when none was given or it no longer exists.
    TModel* Model() const { return modelLifetime.expired() ? nullptr : valueModel; }
    // The shown text of a value.
    virtual std::string Shown(ValueType value) const = 0;

private:
    void Refresh() {
        auto* model = Model();
        if (model && engine::IsAlive(valueTxt)) valueTxt->SetText(Shown(model->CurrentValue()));
    }
    void Detach() {
        // A model that went first took its subscribers with it.
        if (auto* model = Model(); model && changedHandle) model->OnValueChanged.Remove(changedHandle);
        changedHandle = 0;
    }

    engine::NotificationHandle changedHandle = 0;
    std::weak_ptr<const void> modelLifetime;
};

}  // namespace Framework::UI
