#pragma once
// Put on an explosion effect: each time the pooled effect is switched on and stays on, the screen
// feedback (shake, flash) hears where it went off. It reads nothing and moves nothing of the
// simulation.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"

#include <glm/vec3.hpp>

class BlastSignal : public engine::Component {
public:
    // Raised with the effect's world position; one list for the whole type.
    static engine::Notification<glm::vec3>& OnBlast();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool pending = false;
};
