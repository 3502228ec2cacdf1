#pragma once
// Shows a first-time player what to do: a hand that taps and "tap to shoot", until the first shot.
#include "engine/core/Component.h"
#include "engine/core/Notification.h"

#include <glm/vec2.hpp>

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class TapHint : public engine::Component {
public:
    engine::RectTransform* pointer = nullptr;  // the hand, pressed down once a period
    engine::RectTransform* ring = nullptr;     // spreads from the fingertip at each press
    engine::Image* ringImage = nullptr;
    float period = 1.1f;  // seconds of real time per tap of the hand
    float pressDepth = 40.f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Shot();

    engine::NotificationHandle shotHandle{};
    bool subscribed = false;
    glm::vec2 rest{0};
    float clock = 0.f;
};
