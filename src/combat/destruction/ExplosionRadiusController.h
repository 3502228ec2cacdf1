#pragma once
// A blast body: acts on what it touches by their own reactions and returns to its pool after 1 s.
#include "engine/core/Component.h"

class ExplosionRadiusController : public engine::Component {
public:
    static constexpr float LIFETIME = 1.f;

    void OnEnable() override;
    engine::Routine Deactivate();
};
