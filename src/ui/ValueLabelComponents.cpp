/*
 * Enters the value labels and their fields in the component registry, the 32-bit label ahead of
 * the button label that builds on it.
 */
#include "ui/ValueLabelComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ValueTextIndicatorIntUIBase.h"
#include "ui/ValueTextIndicatorLongUIBase.h"
#include "ui/ValueTextIndicatorUIWithButtonBase.h"

namespace Framework::UI {

void RegisterValueLabelComponents() {
    auto& r = engine::ComponentRegistry::Get();
    // valueTxt is declared in the template base, which is not registered here, so both number
    // labels list the field themselves; the button label adds only its own.
    r.Register<ValueTextIndicatorIntUIBase>("ValueTextIndicatorIntUIBase")
        .Field("valueTxt", &ValueTextIndicatorIntUIBase::valueTxt);
    r.Register<ValueTextIndicatorLongUIBase>("ValueTextIndicatorLongUIBase")
        .Field("valueTxt", &ValueTextIndicatorLongUIBase::valueTxt);
    // Abstract: derived labels register with .Base<ValueTextIndicatorUIWithButtonBase>().
    r.Register<ValueTextIndicatorUIWithButtonBase>("ValueTextIndicatorUIWithButtonBase")
        .Base<ValueTextIndicatorIntUIBase>()
        .Field("actionBtnClicked", &ValueTextIndicatorUIWithButtonBase::actionBtnClicked);
}

}  // namespace Framework::UI
