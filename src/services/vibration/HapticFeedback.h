#pragma once
// Haptic taps for what the player feels: a light tap for each shot, a medium one for each blast
// and a hard landing's tap (heavy when it is hard enough to squash the body a lot). Goes through
// the bound vibration back-end, so the player's vibration switch holds. It only listens.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"
#include "engine/di/Injections.h"
#include "services/vibration/IVibrationSystem.h"

#include <glm/vec3.hpp>

class HapticFeedback : public engine::Component {
public:
    // Landings squashing the body at least this much (0..1) give a heavy tap.
    float heavyLanding = 0.6f;

    static void DeclareInjections(engine::di::Injections<HapticFeedback>& in) { in.Field(&HapticFeedback::vibrationSystem); }

    void Start() override;
    void OnDestroy() override;

    void OnShot();
    void OnBlast(glm::vec3 where);
    void OnLanding(float strength);

private:
    IVibrationSystem* vibrationSystem = nullptr;
    engine::NotificationHandle shot = 0, blast = 0, landing = 0;
    bool subscribed = false;
};
