#pragma once
// Springs its element in from nothing each time it is enabled.
#include "engine/core/Component.h"

namespace Framework::UI {

class UIFailButtonAnim : public engine::Component {
public:
    float endFloatScale = 1.f;

    void OnEnable() override;
};

}  // namespace Framework::UI
